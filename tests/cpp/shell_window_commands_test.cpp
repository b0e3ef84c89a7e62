#include <gtest/gtest.h>

#include <mutex>

#include "command_call.hpp"
#include "test_support.hpp"

using namespace app;

namespace {

// An application with windows that records what the commands asked of it.
class RecordingApp final : public general::AppHandle {
 public:
  std::mutex mutex;
  std::vector<std::string> calls;
  std::set<std::string, std::less<>> windows{"main", "splashscreen"};

  Result<Unit, std::string> emit_all(std::string_view, const nlohmann::json&) override { return Unit{}; }
  void listen_global(std::string, std::function<void(const nlohmann::json&)>) override {}
  bool close_window(std::string_view label) override {
    std::lock_guard lock(mutex);
    calls.push_back("close " + std::string(label));
    return windows.erase(std::string(label)) > 0;
  }
  bool show_window(std::string_view label) override {
    std::lock_guard lock(mutex);
    calls.push_back("show " + std::string(label));
    return windows.count(label) > 0;
  }
};

std::string call(invoke::CommandDispatcher& dispatcher, const char* name) {
  return kelvra_test::outcome_text(kelvra_test::call_command(dispatcher, name));
}

}  // namespace

TEST(CloseSplashscreen, ClosesTheSplashShowsMainAndIsHarmlessAgain) {
  kelvra_test::LogCapture log;
  RecordingApp app;
  general::ServerShutdownSlot slot;
  invoke::CommandDispatcher dispatcher(invoke::build_command_table(), invoke::CommandEnv{app, slot});
  EXPECT_EQ(call(dispatcher, "close_splashscreen"), R"({"data":true,"code":200,"resultMessage":""})");
  EXPECT_EQ(call(dispatcher, "close_splashscreen"), R"({"data":true,"code":200,"resultMessage":""})");
  EXPECT_EQ(app.calls, (std::vector<std::string>{"close splashscreen", "show main", "close splashscreen", "show main"}));
  EXPECT_EQ(app.windows, (std::set<std::string, std::less<>>{"main"}));
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) EXPECT_NE(line.find("INFO  app::invoke::commands] - close_splashscreen: success"), std::string::npos);
}

TEST(CloseSplashscreen, AnswersTrueEvenWhenMainIsGone) {
  RecordingApp app;
  app.windows.clear();
  general::ServerShutdownSlot slot;
  invoke::CommandDispatcher dispatcher(invoke::build_command_table(), invoke::CommandEnv{app, slot});
  EXPECT_EQ(call(dispatcher, "close_splashscreen"), R"({"data":true,"code":200,"resultMessage":""})");
}
