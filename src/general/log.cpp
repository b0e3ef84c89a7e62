/*
 * Filters each record by level, makes its text fit for one log line and passes it to a logger
 * named after the writer's module. Loggers are created on first use and cached, each with its own
 * copy of the sink list taken at that moment. Installing or removing outputs therefore empties the
 * cache under the same mutex, while two atomics let a dropped record return without taking it.
 */
#include "general/log.hpp"

#include "general/secret_mask.hpp"

#include <spdlog/details/log_msg.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/sink.h>

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

namespace app::log {
namespace {

// Level name, upper case, cut or padded to exactly five characters.
class LevelFlag final : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
    std::string_view text;
    switch (msg.level) {
      case spdlog::level::trace: text = "TRACE"; break;
      case spdlog::level::debug: text = "DEBUG"; break;
      case spdlog::level::info: text = "INFO "; break;
      case spdlog::level::warn: text = "WARN "; break;
      case spdlog::level::err: text = "ERROR"; break;
      // Levels that to_spdlog never produces, such as critical, share the error label.
      default: text = "ERROR"; break;
    }
    dest.append(text.data(), text.data() + text.size());
  }
  // Needed because spdlog copies a formatter together with its custom flags.
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<LevelFlag>(); }
};

spdlog::level::level_enum to_spdlog(Level level) {
  switch (level) {
    case Level::Trace: return spdlog::level::trace;
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  // Reached only by a value outside the enumeration.
  return spdlog::level::info;
}

struct State {
  std::mutex mutex;
  SinkList sinks;
  std::unordered_map<std::string, std::shared_ptr<spdlog::logger>> loggers;
};

State& state() {
  static State s;
  return s;
}

std::atomic<int> g_level{static_cast<int>(Level::Info)};
std::atomic<bool> g_installed{false};

std::shared_ptr<spdlog::logger> logger_for(std::string_view module) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto it = s.loggers.find(std::string(module));
  if (it != s.loggers.end()) return it->second;
  auto logger = std::make_shared<spdlog::logger>(std::string(module), s.sinks.begin(), s.sinks.end());
  // The logger lets everything through, since enabled() has already filtered; a stricter level
  // here would drop records a second time.
  logger->set_level(spdlog::level::trace);
  // Each record is flushed as it is written, so lines are not left in a buffer if the process
  // dies.
  logger->flush_on(spdlog::level::trace);
  s.loggers.emplace(std::string(module), logger);
  return logger;
}

}  // namespace

bool enabled(Level level) {
  // Levels compare by their order in the enumeration: with Info (2) installed, Warn (3) passes and
  // Debug (1) does not.
  return g_installed.load(std::memory_order_acquire) && static_cast<int>(level) >= g_level.load(std::memory_order_relaxed);
}

void write(Level level, std::string_view module, std::string_view message, general::LineFeeds line_feeds) {
  if (!enabled(level)) return;
  // Escaped and cut first (so that a huge message costs no more than its head), then masked:
  // the escapes leave quotes, slashes and percent signs as they are.
  const std::string safe = general::mask_secrets(general::safe_text(message, kMaxMessageBytes, line_feeds));
  // The text is passed as an argument, not as the format, so braces in a message are printed and
  // not interpreted. The mutex is already released here, and the shared pointer keeps the logger
  // alive if an uninstall empties the cache meanwhile.
  logger_for(module)->log(to_spdlog(level), "{}", safe);
}

void apply_line_layout(spdlog::sinks::sink& sink) {
  auto formatter = std::make_unique<spdlog::pattern_formatter>();
  // The flag must be added before the pattern is set, because setting the pattern compiles it with
  // the flags known by then.
  formatter->add_flag<LevelFlag>('*').set_pattern(kLinePattern);
  sink.set_formatter(std::move(formatter));
}

void install(SinkList sinks, Level level) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  for (auto& sink : sinks) apply_line_layout(*sink);
  s.sinks = std::move(sinks);
  // Cached loggers still point to the earlier sinks and would go on writing there.
  s.loggers.clear();
  g_level.store(static_cast<int>(level), std::memory_order_relaxed);
  // Stored after the level, with release order, so a writer that sees this flag also sees that
  // level. An empty list leaves logging off.
  g_installed.store(!s.sinks.empty(), std::memory_order_release);
}

void uninstall() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  g_installed.store(false, std::memory_order_release);
  s.sinks.clear();
  s.loggers.clear();
}

}  // namespace app::log
