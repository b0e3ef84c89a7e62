#pragma once
// Crash reports: where they go (the DSN) and what is sent (one JSON event per crash).
// A crash leaves three files side by side in the report folder, written by the fatal-signal
// or terminate handler: <id>.stack (raw frame addresses), <id>.breadcrumbs (the last log
// lines) and <id>.meta (written last: a report without it is incomplete).
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "general/result.hpp"

namespace app::general {

struct CrashReportTarget {
  std::string store_url;   // scheme://host[:port]/api/<project>/store/
  std::string public_key;  // the DSN's user part
  std::string auth_header() const;  // "X-Sentry-Auth: ..."
};

// "https://<key>@host[:port]/<project>" -> the store endpoint; an error for anything else.
Result<CrashReportTarget, std::string> parse_crash_dsn(std::string_view dsn);

// The key=value lines of a .meta file.
struct CrashMeta {
  std::string release;
  std::string kind;     // "SIGSEGV", ..., or "terminate"
  std::string message;  // signal description or the exception text
  std::int64_t time = 0;  // seconds since 1970
  std::uintptr_t image_base = 0;  // load address of the program at crash time
  std::uintptr_t image_end = 0;
};

std::string format_crash_meta(const CrashMeta& meta);
CrashMeta parse_crash_meta(std::string_view text);

struct CrashFrame {
  std::uintptr_t address = 0;
  std::string function;  // empty when unknown
};

// The event sent to the store endpoint; frames innermost first as captured.
nlohmann::json crash_event(const CrashMeta& meta, const std::vector<CrashFrame>& frames,
                           const std::vector<std::string>& breadcrumbs, std::string_view event_id);

}  // namespace app::general
