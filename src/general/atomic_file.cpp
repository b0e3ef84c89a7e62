/*
 * Runs the steps of a file replacement in a fixed order and turns the first one that fails into an
 * IoError. The target itself is touched only by the closing rename, so the earlier failures leave
 * it as it was.
 */
#include "general/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "general/unique_fd.hpp"

namespace app::general {
namespace {

VResult<Unit> failure(std::string_view step, const std::filesystem::path& path, int error_number) {
  return Err{VornError::io(std::string(step) + " " + path.string() + ": " + std::strerror(error_number))};
}

VResult<Unit> write_all(int fd, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    const auto written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return failure("write", path, errno);
    }
    // write may take fewer bytes than asked: with 4 of 10 taken, the next round sends the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Unit{};
}

}  // namespace

std::filesystem::path atomic_temp_path(const std::filesystem::path& file) {
  auto temp = file;
  // Appends to the full name, so "a.json" gives "a.json.tmp" in the same folder; rename works only
  // within one file system.
  temp += ".tmp";
  return temp;
}

VResult<Unit> write_file_atomically(const std::filesystem::path& file, std::string_view bytes) {
  const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Err{VornError::io("create folder " + folder.string() + ": " + ec.message())};

  const auto temp = atomic_temp_path(file);
  {
    // O_TRUNC clears what an interrupted run may have left under this name.
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!fd) return failure("create", temp, errno);
    if (auto written = write_all(fd.get(), bytes, temp); !written) {
      ::unlink(temp.c_str());
      return written;
    }
    if (::fsync(fd.get()) != 0) {
      // Saved first, because unlink may overwrite errno before the message is built.
      const int error_number = errno;
      ::unlink(temp.c_str());
      return failure("sync", temp, error_number);
    }
    // Closed by hand because close can still report a write error, which a destructor could not
    // pass on.
    if (::close(fd.release()) != 0) {
      const int error_number = errno;
      ::unlink(temp.c_str());
      return failure("close", temp, error_number);
    }
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int error_number = errno;
    ::unlink(temp.c_str());
    return failure("rename", temp, error_number);
  }
  return Unit{};
}

}  // namespace app::general
