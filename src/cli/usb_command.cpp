/*
 * Prints the text of USB events until the asked number has been seen or an interrupt arrives. The
 * observer prints and counts on another thread, while this one waits on the counter between
 * delivering the start and the stop event.
 */
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>

#include "cli/cli_commands.hpp"
#include "general/event_handler.hpp"
#include "invoke/commands/usb_commands.hpp"
#include "shell/headless_app.hpp"

namespace app::cli {
namespace {

volatile std::sig_atomic_t interrupted = 0;

std::optional<long> parse_count(const std::vector<std::string>& args) {
  if (args.empty()) return -1;  // until interrupted
  if (args.size() != 2 || args[0] != "--count") return std::nullopt;
  try {
    std::size_t used = 0;
    const long count = std::stol(args[1], &used);
    // stol stops at the first character it cannot use: "5x" gives used 1 against a size of 2 and
    // is refused.
    if (used != args[1].size() || count < 1) return std::nullopt;
    return count;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

int run_usb(const std::vector<std::string>& args) {
  const auto count = parse_count(args);
  if (!count) {
    std::fputs("usage: kelvra-cli usb [--count N]\n", stderr);
    return 64;
  }
  // Declared before app and so destroyed after it, because the observer given to app refers to
  // these.
  std::mutex mutex;
  std::condition_variable seen_changed;
  long seen = 0;

  shell::HeadlessApp app;
  app.set_observer([&](std::string_view event, const nlohmann::json& payload) {
    if (event != "usb_data" || !payload.is_string()) return;
    std::cout << payload.get<std::string>() << std::endl;
    {
      std::lock_guard lock(mutex);
      ++seen;
    }
    seen_changed.notify_all();
  });
  auto monitor = general::EventHandler::bootstrap(app, {invoke::commands::get_usb_info});
  std::signal(SIGINT, [](int) { interrupted = 1; });
  std::signal(SIGTERM, [](int) { interrupted = 1; });

  app.deliver("start_usb_event", nullptr);
  {
    // Each wait ends after 100 ms at the latest, since the signal handlers only set a flag and
    // wake nobody.
    std::unique_lock lock(mutex);
    // The observer runs on the polling thread; the stop is delivered from here.
    while (!interrupted && (*count < 0 || seen < *count))
      seen_changed.wait_for(lock, std::chrono::milliseconds(100));
  }
  app.deliver("stop_usb_event", nullptr);
  monitor->wait_until_idle(std::chrono::seconds(30));
  return 0;
}

}  // namespace app::cli
