#pragma once
// Log lines written on behalf of the pages.
#include <string>

namespace app::general {

struct LogHandler {
  static void log_info(std::string text);
  static void log_warn(std::string text);
  static void log_error(std::string text);
};

}  // namespace app::general
