#pragma once
// The inspection journal of one machine as it lies on disk: one small JSON document per
// machine, named after the serial number read from the machine. The back end owns the
// frame (format version, machine, revision, time of the last save); the page owns the
// session inside it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "general/result.hpp"

namespace app::mac::services::journal {

inline constexpr std::int64_t kJournalFormatVersion = 1;
// Bounds: a serial number is short; a session is a few kilobytes (a dozen results).
inline constexpr std::size_t kMaxSerialBytes = 64;
inline constexpr std::size_t kMaxSessionBytes = 64 * 1024;
inline constexpr std::size_t kMaxJournalFileBytes = 2 * kMaxSessionBytes;

struct JournalDocument {
  std::int64_t version = kJournalFormatVersion;
  std::string serial_number;
  // Grows with every save of one page; a save older than the last one written is dropped.
  std::int64_t revision = 0;
  // Milliseconds since 1970 of the save.
  std::int64_t saved_at = 0;
  nlohmann::ordered_json session = nlohmann::ordered_json::object();
};

// The file name of a machine's journal: the serial's letters, digits, '-' and '_' as they
// are, every other byte as %XX, then ".json". Nothing for an empty or over-long serial.
std::optional<std::string> journal_file_name(std::string_view serial_number);

// The document as written to disk (compact JSON, frame members first).
std::string encode_journal(const JournalDocument& document);

// Reads a journal file's text for the machine `serial_number`. The error is the reason the
// file cannot serve: "unreadable", "another format version", "another machine".
Result<JournalDocument, std::string> decode_journal(std::string_view text, std::string_view serial_number);

}  // namespace app::mac::services::journal
