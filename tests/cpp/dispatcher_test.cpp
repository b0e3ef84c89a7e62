/*
 * Tests how a call travels through the command table: the name is looked up, the arguments are
 * decoded, and the handler runs on the calling thread or on another one. The first tests use a
 * small table whose handlers write into local variables, the later ones the table from
 * build_command_table. An outcome holds either an error text or an optional reply, which keeps a
 * rejection apart from a command that answers nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "command_call.hpp"
#include "invoke/command_builder.hpp"
#include "test_support.hpp"

using namespace app;
using invoke::Mode;
using invoke::Outcome;

namespace {

using Harness = kelvra_test::CommandHarness;

// The handlers hold references to the three arguments, so those variables must outlive the table
// and the harness that takes it over. The tests declare them ahead of the harness for that reason.
invoke::CommandTable probe_table(std::thread::id& sync_thread, std::thread::id& async_thread, bool& ran) {
  invoke::CommandTable table;
  invoke::add_command(table, invoke::make_command<>("sync_cmd", Mode::Sync, {}, [&](invoke::CommandContext& c) {
                        sync_thread = std::this_thread::get_id();
                        return std::string("sync from ") + c.caller.window_label;
                      }));
  invoke::add_command(table, invoke::make_command<>("async_cmd", Mode::Async, {}, [&](invoke::CommandContext&) {
                        async_thread = std::this_thread::get_id();
                        return std::string("async");
                      }));
  // Types and names are paired by position: ssid is the string, retryCount the 32-bit number and
  // hidden the optional flag. Changing one list without the other would decode an argument as the
  // wrong type.
  invoke::add_command(table, invoke::make_command<std::string, std::int32_t, std::optional<bool>>(
                                 "typed", Mode::Sync, {"ssid", "retryCount", "hidden"},
                                 [&](invoke::CommandContext&, std::string s, std::int32_t n, std::optional<bool> h) {
                                   ran = true;
                                   // This asks whether hidden was given, not what it says, so
                                   // hidden with the value false would also print set.
                                   return s + ":" + std::to_string(n) + ":" + (h ? "set" : "unset");
                                 }));
  return table;
}

}  // namespace

TEST(Dispatcher, SyncOnCallingThreadAsyncOnPool) {
  std::thread::id sync_thread, async_thread;
  bool ran = false;
  Harness h(probe_table(sync_thread, async_thread, ran));
  // The arguments carry a window_label of their own, but the handler sees splashscreen, the label
  // passed beside them. Arguments cannot replace the caller's identity.
  EXPECT_EQ(**h.call("sync_cmd", nlohmann::json{{"window_label", "evil"}}, "splashscreen"), "sync from splashscreen");
  EXPECT_EQ(sync_thread, std::this_thread::get_id());
  // The call returns the handler's text, so the handler has finished and async_thread is written
  // before the next line reads it.
  EXPECT_EQ(**h.call("async_cmd"), "async");
  EXPECT_NE(async_thread, std::this_thread::get_id());
}

TEST(Dispatcher, RejectsUnknownNamesAndBadArgumentsBeforeRunning) {
  std::thread::id a, b;
  bool ran = false;
  Harness h(probe_table(a, b, ran));
  struct Case {
    std::string name;
    nlohmann::json args;
    std::string rejection_prefix;
  };
  // Names are compared with their case, and retry_count does not stand in for retryCount. The
  // number 3000000000 is a valid integer but above 2147483647, the limit of 32 bits. An array in
  // place of an object is reported as a problem with the first argument, ssid.
  const std::vector<Case> cases = {
      {"Sync_cmd", {}, "command Sync_cmd not found"},
      {"get_usb_info", {}, "command get_usb_info not found"},
      {"typed", {{"retryCount", 1}}, "invalid args `ssid` for command `typed`: "},
      {"typed", {{"ssid", 5}, {"retryCount", 1}}, "invalid args `ssid` for command `typed`: invalid type"},
      {"typed", {{"ssid", "x"}, {"retryCount", "1"}}, "invalid args `retryCount` for command `typed`: "},
      {"typed", {{"ssid", "x"}, {"retryCount", 3000000000LL}}, "invalid args `retryCount` for command `typed`: "},
      {"typed", {{"ssid", "x"}, {"retry_count", 1}}, "invalid args `retryCount` for command `typed`: "},
      {"typed", nlohmann::json::array(), "invalid args `ssid` for command `typed`: "},
  };
  for (const auto& c : cases) {
    auto outcome = h.call(c.name, c.args);
    ASSERT_FALSE(outcome) << c.name << " " << c.args.dump();
    EXPECT_EQ(outcome.error().rfind(c.rejection_prefix, 0), 0u) << outcome.error();
  }
  // One check after the loop is enough, because ran is not reset between cases: a single handler
  // run would leave it true.
  EXPECT_FALSE(ran);
  // A rejection names the kind of a wrong value, never the value (it may be a password).
  for (const nlohmann::json& args : {nlohmann::json{{"ssid", 12345678}, {"retryCount", 1}},
                                     nlohmann::json{{"ssid", true}, {"retryCount", 1}},
                                     nlohmann::json{{"ssid", "x"}, {"retryCount", "12345678"}},
                                     nlohmann::json{{"ssid", "x"}, {"retryCount", 12345678901234LL}},
                                     nlohmann::json{{"ssid", 1234.5678}, {"retryCount", 1}}}) {
    const auto outcome = h.call("typed", args);
    ASSERT_FALSE(outcome);
    // The four numeric values, including the quoted one, begin with 1234, so this search covers
    // wrong kinds as well as the number that is out of range. The boolean needs its own search.
    EXPECT_EQ(outcome.error().find("1234"), std::string::npos) << outcome.error();
    EXPECT_EQ(outcome.error().find("true"), std::string::npos) << outcome.error();
  }
  EXPECT_EQ(h.call("typed", {{"ssid", 12345678}, {"retryCount", 1}}).error(),
            "invalid args `ssid` for command `typed`: invalid type: integer, expected a string");
  // Leaving out an optional argument is no error; the handler gets an empty optional.
  EXPECT_EQ(**h.call("typed", {{"ssid", "x"}, {"retryCount", 2}}), "x:2:unset");
  EXPECT_EQ(**h.call("typed", {{"ssid", "x"}, {"retryCount", 2}, {"hidden", true}}), "x:2:set");
}

TEST(Dispatcher, HandlerFaultRejectsInsteadOfCrashing) {
  invoke::CommandTable table;
  // The handler is Async, so the exception starts on another thread. If it escaped there, the
  // process would end; it has to be caught and carried back as the caller's error.
  invoke::add_command(table, invoke::make_command<>("throws", Mode::Async, {}, [](invoke::CommandContext&) -> std::string {
                        throw std::runtime_error("boom");
                      }));
  Harness h(std::move(table));
  auto outcome = h.call("throws");
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error(), "command throws failed: boom");
}

TEST(SetLog, LevelSelectionAndRejection) {
  Harness h(invoke::build_command_table());
  struct Case {
    std::string type;
    std::string level;
  };
  // Level names are padded to five characters, hence the blank after WARN and INFO. Only the lower
  // case types select a level: ERROR and WARN in capitals end up as INFO, just like debug.
  for (const auto& c : std::vector<Case>{{"error", "ERROR"}, {"warn", "WARN "}, {"info", "INFO "},
                                         {"ERROR", "INFO "}, {"WARN", "INFO "}, {"debug", "INFO "}}) {
    kelvra_test::LogCapture log;
    auto outcome = h.call("set_log", {{"logType", c.type}, {"context", "hello " + c.type}});
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->has_value());  // no envelope
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The first 27 characters of the line are left out of the comparison, and the rest must match
    // to the end.
    EXPECT_EQ(lines[0].substr(27), " " + c.level + " app::general::log_handler] - hello " + c.type);
  }
  kelvra_test::LogCapture log;
  // The context argument is missing, so the call is rejected and the handler writes no line.
  EXPECT_FALSE(h.call("set_log", {{"logType", "warn"}}));
  EXPECT_EQ(log.text(), "");
}

TEST(CommandTable, OnlyTheStationsCommandsAreReachable) {
  // Written out by hand and not derived from the table, so that adding, renaming or removing a
  // command fails here until this list is changed as well.
  const std::set<std::string> surface = {
      "get_device_info", "get_os_info", "get_cpu_info", "get_memory_info", "get_disk_info",
      "get_graphics_card", "get_monitor_info", "get_battery_info", "get_battery_is_charging", "get_wifi_info",
      "get_bluetooth_info", "get_mac_address", "get_sd_card_is_removed", "get_supported_features", "auto_inspection",
      "get_applications", "run_uninstaller", "set_volume_max", "connect_wifi", "disable_keyboard", "enable_keyboard",
      "disable_mouse", "enable_mouse", "create_administrator", "take_screen_capture", "set_log", "start_server",
      "stop_server", "close_splashscreen",
      // Beyond the original surface: whether the machine is still tied to an owner.
      "get_lock_status",
      // Beyond the original surface: the inspection journal that survives a crash.
      "save_inspection_journal", "load_inspection_journal"};
  // A set silently merges a name entered twice, and the fixed count brings that to light.
  ASSERT_EQ(surface.size(), 32u);
  const auto table = invoke::build_command_table();
  std::set<std::string> registered;
  for (const auto& [name, def] : table) {
    registered.insert(name);
    // The name is stored twice, as the key for lookup and in the definition, and the two must
    // agree.
    EXPECT_EQ(name, def.name);
  }
  EXPECT_EQ(registered, surface);
  EXPECT_FALSE(registered.count("get_usb_info"));
  // Quick commands run on the main thread; everything that runs a probe tool is a task.
  const std::set<std::string> sync = {"get_battery_is_charging", "get_mac_address", "get_applications",
                                      "set_volume_max", "disable_keyboard", "enable_keyboard", "disable_mouse",
                                      "enable_mouse", "create_administrator", "set_log", "stop_server"};
  std::set<std::string> registered_sync;
  for (const auto& [name, def] : table)
    if (def.mode == invoke::Mode::Sync) registered_sync.insert(name);
  // Equality works in both directions: a probing command switched to Sync fails here, and so does
  // a quick one moved to Async.
  EXPECT_EQ(registered_sync, sync);
}
