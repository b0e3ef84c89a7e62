#pragma once
// Logging configuration of the station: console and log file, level Info.
#include <filesystem>
#include <optional>
#include <string>

#include "general/log.hpp"
#include "general/result.hpp"

namespace app::general {

struct LogConfig {
  std::filesystem::path log_file;
  log::SinkList outputs;  // "stdout", then "file"
  log::Level level = log::Level::Info;
};

// <resource>/log/output.log
std::filesystem::path log_file_path(const std::filesystem::path& resource_dir);

// Builds the configuration for a run: <resource>/log/output.log, folder created,
// the previous run's file deleted. An error is fatal for start-up; its text says why
// ("Failed to delete old log file" when the old file cannot be removed).
Result<LogConfig, std::string> build_log_config(const std::optional<std::filesystem::path>& resource_dir);

// Installs a built configuration as the process-wide logger.
void install_log_config(const LogConfig& config);

}  // namespace app::general
