/*
 * Crashes a forked child on purpose, then plays the program's next start in the parent: it sends
 * what the child left on disk to a local HTTP server and checks the event that arrives. Besides
 * the wait status, only the report folder under a temporary root passes from child to parent. The
 * crash tests therefore keep one order: crash the child, start the server, send, inspect. The
 * other tests cover unusable DSNs and the parsing of DSNs and report metadata.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "general/crash_reporter.hpp"
#include "general/log.hpp"
#include "general/crash_report_format.hpp"
#include "shell_loopback_server.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The last path segment, 42, is the project, so reports sent with this DSN arrive at
// /api/42/store/, which only_event checks.
std::string dsn_for(const kelvra_test::LoopbackServer& server) {
  return "http://publickey@127.0.0.1:" + std::to_string(server.port()) + "/42";
}

// The crashing run only writes its report, so its DSN needs no live endpoint.
const std::string kCrashingRunDsn = "http://publickey@127.0.0.1:9/42";

// Runs `crash` in a child process that has crash reporting on and has logged a few lines;
// returns the child's wait status. Call it while this process runs no other thread: a
// child forked while another thread holds an allocator lock would hang.
template <class Crash>
int crash_child(const fs::path& root, Crash crash) {
  const pid_t pid = fork();
  if (pid == 0) {
    auto guard = app::general::start_crash_reporter(kCrashingRunDsn, "app@2.1.4", root);
    // _exit ends the child without returning into the test runner it was copied from. Codes 3
    // (reporting is off) and 4 (crash returned) make WIFSIGNALED false in the parent.
    if (!guard.enabled()) _exit(3);
    app::log::install({app::general::crash_breadcrumb_sink()}, app::log::Level::Info);
    for (int i = 0; i < 120; ++i) app::log::info("app::test", "line " + std::to_string(i));
    crash();
    _exit(4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Returns the body of the one recorded request as JSON. With no request it returns a null value,
// after the size check has already failed the test. It uses EXPECT because gtest's ASSERT macros
// need a function that returns void.
json only_event(const kelvra_test::LoopbackServer& server) {
  const auto requests = server.requests();
  EXPECT_EQ(requests.size(), 1u);
  if (requests.empty()) return json();
  const auto& raw = requests.front();
  EXPECT_EQ(raw.rfind("POST /api/42/store/ HTTP/1.1\r\n", 0), 0u) << raw.substr(0, 80);
  EXPECT_NE(raw.find("X-Sentry-Auth: Sentry sentry_version=7, sentry_client=kelvra/2.1.4, sentry_key=publickey\r\n"),
            std::string::npos);
  return json::parse(raw.substr(raw.find("\r\n\r\n") + 4));
}

}  // namespace

TEST(CrashReporter, FatalSignalLeavesAReportSentAtTheNextStart) {
  kelvra_test::TempDir tmp;
  const int status = crash_child(tmp.path(), [] { raise(SIGSEGV); });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);  // the crash still ends the process as before
  // Started only once the child is gone: the server runs a thread, and crash_child must fork
  // without one.
  kelvra_test::LoopbackServer server(200, "{}");

  const fs::path dir = app::general::crash_report_dir(tmp.path());
  EXPECT_EQ(app::general::send_pending_crash_reports(dsn_for(server), dir), 1);
  const json event = only_event(server);
  EXPECT_EQ(event["release"], "app@2.1.4");
  EXPECT_EQ(event["level"], "fatal");
  EXPECT_EQ(event["exception"]["values"][0]["type"], "SIGSEGV");
  EXPECT_GT(event["exception"]["values"][0]["stacktrace"]["frames"].size(), 2u);
  const auto& crumbs = event["breadcrumbs"]["values"];
  ASSERT_EQ(crumbs.size(), 100u);  // the last 100 log lines
  EXPECT_NE(crumbs[0]["message"].get<std::string>().find("line 20"), std::string::npos);
  EXPECT_NE(crumbs[99]["message"].get<std::string>().find("INFO  app::test] - line 119"), std::string::npos);
  // Sent reports are gone; a second start sends nothing.
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_EQ(app::general::send_pending_crash_reports(dsn_for(server), dir), 0);
}

// An exception that escapes a thread's function calls std::terminate, so the report's type is
// "terminate" instead of a signal name.
TEST(CrashReporter, UncaughtExceptionIsReportedWithItsText) {
  kelvra_test::TempDir tmp;
  const int status = crash_child(tmp.path(), [] {
    // Thrown on a thread of its own: nothing catches it (the test runner would, here).
    std::thread([] { throw std::runtime_error("probe table broken"); }).join();
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  kelvra_test::LoopbackServer server(200, "{}");
  EXPECT_EQ(app::general::send_pending_crash_reports(dsn_for(server), app::general::crash_report_dir(tmp.path())), 1);
  const json event = only_event(server);
  EXPECT_EQ(event["exception"]["values"][0]["type"], "terminate");
  EXPECT_EQ(event["exception"]["values"][0]["value"], "uncaught exception: probe table broken");
}

// The 500 makes the first send count 0 and leaves the report in the folder, so a second send to
// another server still finds it and counts 1.
TEST(CrashReporter, ReportIsKeptWhenTheEndpointRefusesIt) {
  kelvra_test::TempDir tmp;
  crash_child(tmp.path(), [] { abort(); });
  kelvra_test::LoopbackServer refusing(500, "no");
  const fs::path dir = app::general::crash_report_dir(tmp.path());
  EXPECT_EQ(app::general::send_pending_crash_reports(dsn_for(refusing), dir), 0);
  kelvra_test::LoopbackServer accepting(200, "{}");
  EXPECT_EQ(app::general::send_pending_crash_reports(dsn_for(accepting), dir), 1);
  EXPECT_EQ(only_event(accepting)["exception"]["values"][0]["type"], "SIGABRT");
}

TEST(CrashReporter, WithoutDsnNothingIsInstalled) {
  kelvra_test::TempDir tmp;
  EXPECT_FALSE(app::general::start_crash_reporter("", "app@2.1.4", tmp.path()).enabled());
  EXPECT_FALSE(app::general::start_crash_reporter("not a dsn", "app@2.1.4", tmp.path()).enabled());
  EXPECT_FALSE(fs::exists(app::general::crash_report_dir(tmp.path())));
}

TEST(CrashReportFormat, DsnToStoreEndpoint) {
  auto t = app::general::parse_crash_dsn("https://abc123@o1.ingest.example.com/4505");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->store_url, "https://o1.ingest.example.com/api/4505/store/");
  EXPECT_EQ(t->public_key, "abc123");
  // Segments before the project stay in front of /api/ and the trailing slash is dropped: /sub/7/
  // gives /sub/api/7/store/.
  EXPECT_EQ(app::general::parse_crash_dsn("http://k@127.0.0.1:9000/sub/7/")->store_url, "http://127.0.0.1:9000/sub/api/7/store/");
  for (const char* bad : {"", "https://o1.example.com/1", "ftp://k@h/1", "https://k@h/", "k@h/1"})
    EXPECT_FALSE(app::general::parse_crash_dsn(bad)) << bad;
  // A round trip: what the formatter writes, the parser must read back field by field.
  const auto meta = app::general::parse_crash_meta(app::general::format_crash_meta({"app@2.1.4", "SIGBUS", "Bus error", 17, 4096, 8192}));
  EXPECT_EQ(meta.release, "app@2.1.4");
  EXPECT_EQ(meta.kind, "SIGBUS");
  EXPECT_EQ(meta.message, "Bus error");
  EXPECT_EQ(meta.time, 17);
  EXPECT_EQ(meta.image_base, 4096u);
  EXPECT_EQ(meta.image_end, 8192u);
}
