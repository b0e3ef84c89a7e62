#include "general/log_config.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <system_error>

namespace app::general {

Result<LogConfig, std::string> build_log_config(const std::optional<std::filesystem::path>& resource_dir) {
  namespace fs = std::filesystem;
  if (!resource_dir) return Err{std::string("Failed to resolve the resource folder")};
  LogConfig config;
  config.log_file = *resource_dir / "log" / "output.log";

  std::error_code ec;
  fs::create_directories(config.log_file.parent_path(), ec);
  if (ec) return Err{"Failed to create log folder: " + ec.message()};

  // A path that cannot be examined counts as absent: nothing to delete.
  if (fs::symlink_status(config.log_file, ec).type() != fs::file_type::not_found && !ec) {
    if (!fs::remove(config.log_file, ec) || ec) return Err{std::string("Failed to delete old log file")};
  }

  try {
    auto console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic);
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(config.log_file.string(), false);
    config.outputs = {console, file};
  } catch (const std::exception& e) {
    return Err{std::string("Failed to open log file: ") + e.what()};
  }
  return config;
}

void install_log_config(const LogConfig& config) { log::install(config.outputs, config.level); }

}  // namespace app::general
