/*
 * Forwards ready-made text to the process log under one fixed module name, asking first whether
 * the level is enabled, so a disabled level makes no log call.
 */
#include "general/log_handler.hpp"

#include "general/log.hpp"

namespace app::general {
namespace {
constexpr std::string_view kModule = "app::general::log_handler";
}

void LogHandler::log_info(std::string text) {
  if (log::enabled(log::Level::Info)) log::info(kModule, text);
}
void LogHandler::log_warn(std::string text) {
  if (log::enabled(log::Level::Warn)) log::warn(kModule, text);
}
void LogHandler::log_error(std::string text) {
  if (log::enabled(log::Level::Error)) log::error(kModule, text);
}

}  // namespace app::general
