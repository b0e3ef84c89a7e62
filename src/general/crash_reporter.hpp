#pragma once
// The crash-report client. With a DSN, fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT) and std::terminate leave a report on disk: the release, the raw stack and the
// last 100 log lines as breadcrumbs. Reports left by earlier runs are sent to the DSN's
// endpoint at start-up, in the background, and deleted once the endpoint accepted them.
// Without a DSN nothing is installed and nothing is reported.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace spdlog::sinks {
class sink;
}

namespace app::general {

class CrashReporterGuard {
 public:
  explicit CrashReporterGuard(bool enabled) : enabled_(enabled) {}
  bool enabled() const { return enabled_; }

 private:
  bool enabled_;
};

// `report_root` is the resource folder; reports live in its "crash-reports" folder.
CrashReporterGuard start_crash_reporter(std::string_view dsn, std::string_view release,
                                        const std::optional<std::filesystem::path>& report_root);

// The folder that holds the reports below a root.
std::filesystem::path crash_report_dir(const std::filesystem::path& report_root);

// Sends every complete report in `dir` to the DSN's endpoint; returns how many were
// accepted (and deleted). Blocks; used at start-up on a thread of its own.
int send_pending_crash_reports(std::string_view dsn, const std::filesystem::path& dir);

// A log output that keeps the last 100 lines for the next crash report.
std::shared_ptr<spdlog::sinks::sink> crash_breadcrumb_sink();

}  // namespace app::general
