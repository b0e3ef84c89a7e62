#include "general/log_file_sink.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app::general {
namespace {

// Opens the file for appending, created owner-only; an existing file is made owner-only too.
UniqueFd open_owner_only(const std::filesystem::path& path) {
  UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (file && ::fchmod(file.get(), 0600) != 0) file.reset();
  return file;
}

std::uint64_t size_of(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

std::filesystem::path rotated_log_path(const std::filesystem::path& path) {
  std::filesystem::path rotated = path;
  rotated += ".1";
  return rotated;
}

Result<std::shared_ptr<LogFileSink>, std::string> LogFileSink::open(std::filesystem::path path, std::uint64_t max_bytes) {
  UniqueFd file = open_owner_only(path);
  if (!file) return Err{"cannot open " + path.string() + ": " + std::strerror(errno)};
  const std::uint64_t size = size_of(file.get());
  return std::shared_ptr<LogFileSink>(new LogFileSink(std::move(path), max_bytes, std::move(file), size));
}

LogFileSink::LogFileSink(std::filesystem::path path, std::uint64_t max_bytes, UniqueFd file, std::uint64_t size)
    : path_(std::move(path)), max_bytes_(max_bytes), file_(std::move(file)), size_(size) {}

void LogFileSink::sink_it_(const spdlog::details::log_msg& message) {
  spdlog::memory_buf_t line;
  formatter_->format(message, line);
  if (!file_) {  // lost in an earlier rotation: try again
    file_ = open_owner_only(path_);
    size_ = file_ ? size_of(file_.get()) : 0;
  }
  if (size_ > 0 && size_ + line.size() > max_bytes_) rotate();
  if (!file_) return;
  write_all(file_.get(), line.data(), line.size());
  size_ += line.size();
}

// Moves the full file aside and begins a new one. Should the move fail, the file is emptied
// instead, so that the log stays bounded either way.
void LogFileSink::rotate() {
  std::error_code ec;
  std::filesystem::rename(path_, rotated_log_path(path_), ec);
  if (ec) {
    if (file_ && ::ftruncate(file_.get(), 0) == 0) size_ = 0;
    return;
  }
  file_ = open_owner_only(path_);
  size_ = file_ ? size_of(file_.get()) : 0;
}

}  // namespace app::general
