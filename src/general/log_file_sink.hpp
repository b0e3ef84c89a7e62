#pragma once
// The log file output. Lines are appended to the file, which is created with read and write
// access for its owner only (the log is uploaded with feedback and must not be readable by
// other users of the machine). When a line would take the file past its size limit, the
// file is first moved to "<name>.1" (replacing an older one) and a new file is begun: no
// line is ever split, every file starts with a whole line, and the log never takes more than
// twice the limit on disk. A failed write is dropped; it never stops the program.
#include <spdlog/sinks/base_sink.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "general/result.hpp"
#include "general/unique_fd.hpp"

namespace app::general {

// The size at which the log file is moved aside: far above a whole inspection's log (about
// 1 MB), low enough to upload.
inline constexpr std::uint64_t kMaxLogFileBytes = 16ull << 20;

// "<path>.1": where the file goes when it is full.
std::filesystem::path rotated_log_path(const std::filesystem::path& path);

class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Opens (creating, owner-only) the file for appending, or says why it cannot.
  static Result<std::shared_ptr<LogFileSink>, std::string> open(std::filesystem::path path,
                                                                std::uint64_t max_bytes = kMaxLogFileBytes);

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override;
  void flush_() override {}

 private:
  LogFileSink(std::filesystem::path path, std::uint64_t max_bytes, UniqueFd file, std::uint64_t size);
  void rotate();

  std::filesystem::path path_;
  std::uint64_t max_bytes_;
  UniqueFd file_;
  std::uint64_t size_;
};

}  // namespace app::general
