#include "general/log_config.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <system_error>

#include "general/log_file_sink.hpp"

namespace app::general {

std::filesystem::path log_file_path(const std::filesystem::path& resource_dir) {
  return resource_dir / "log" / "output.log";
}

Result<LogConfig, std::string> build_log_config(const std::optional<std::filesystem::path>& resource_dir) {
  namespace fs = std::filesystem;
  if (!resource_dir) return Err{std::string("Failed to resolve the resource folder")};
  LogConfig config;
  config.log_file = log_file_path(*resource_dir);

  std::error_code ec;
  fs::create_directories(config.log_file.parent_path(), ec);
  if (ec) return Err{"Failed to create log folder: " + ec.message()};

  // The previous run's file and the part of it that was moved aside when it was full. A path
  // that cannot be examined counts as absent: nothing to delete.
  for (const fs::path& old : {config.log_file, rotated_log_path(config.log_file)}) {
    if (fs::symlink_status(old, ec).type() != fs::file_type::not_found && !ec) {
      if (!fs::remove(old, ec) || ec) return Err{std::string("Failed to delete old log file")};
    }
  }

  auto file = LogFileSink::open(config.log_file);
  if (!file) return Err{"Failed to open log file: " + file.error()};
  try {
    auto console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic);
    config.outputs = {console, *file};
  } catch (const std::exception& e) {
    return Err{std::string("Failed to open the console log: ") + e.what()};
  }
  return config;
}

void install_log_config(const LogConfig& config) { log::install(config.outputs, config.level); }

}  // namespace app::general
