#include "shell/page_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "general/product_identity.hpp"
#include "general/unique_fd.hpp"

namespace app::shell {
namespace fs = std::filesystem;

namespace {
std::string failed(std::string_view what, std::string_view path, const std::string& why) {
  return std::string(what) + " `" + std::string(path) + "` failed: " + why;
}
}  // namespace

Result<bool, std::string> PageFiles::exists(std::string_view path) const {
  auto real = scope_.resolve(path);
  if (!real) return Err{real.error()};
  std::error_code ec;
  return fs::exists(*real, ec);
}

FileResult PageFiles::read(std::string_view path) const {
  auto real = scope_.resolve(path);
  if (!real) return Err{real.error()};
  std::error_code ec;
  if (!fs::is_regular_file(*real, ec)) return Err{failed("read", path, "not a file")};
  std::ifstream in(*real, std::ios::binary);
  if (!in) return Err{failed("read", path, std::strerror(errno))};
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

Result<Unit, std::string> PageFiles::write(std::string_view path, std::string_view bytes, bool owner_only,
                                           WritePlace place) const {
  auto real = scope_.resolve(path);
  if (!real) return Err{real.error()};
  const bool replace = place.kind == WritePlace::Kind::Replace;
  // Appends and offset writes need an existing file: no O_CREAT, and O_NONBLOCK so that a FIFO
  // without a reader fails at once instead of blocking (the type check below refuses it anyway).
  int flags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC;
  if (replace) flags |= O_CREAT | O_TRUNC;
  else flags |= O_NONBLOCK;
  if (place.kind == WritePlace::Kind::Append) flags |= O_APPEND;
  general::UniqueFd fd(::open(real->c_str(), flags, owner_only ? 0600 : 0644));
  if (!fd) return Err{failed("write", path, std::strerror(errno))};
  if (!replace) {
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Err{failed("write", path, std::strerror(errno))};
    if (!S_ISREG(st.st_mode)) return Err{failed("write", path, "not a regular file")};
    if (place.kind == WritePlace::Kind::At && place.offset > static_cast<std::uint64_t>(st.st_size))
      return Err{failed("write", path,
                        "offset " + std::to_string(place.offset) + " is past the end of the file (" +
                            std::to_string(st.st_size) + " bytes)")};
  }
  if (owner_only && ::fchmod(fd.get(), 0600) != 0) return Err{failed("write", path, std::strerror(errno))};
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = place.kind == WritePlace::Kind::At
                          ? ::pwrite(fd.get(), bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(place.offset + done))
                          : ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Err{failed("write", path, std::strerror(errno))};
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd.release()) != 0) return Err{failed("write", path, std::strerror(errno))};
  return Unit{};
}

Result<Unit, std::string> PageFiles::mkdir(std::string_view path, bool recursive) const {
  auto real = scope_.resolve(path);
  if (!real) return Err{real.error()};
  std::error_code ec;
  if (recursive) fs::create_directories(*real, ec);
  else fs::create_directory(*real, ec);
  if (ec) return Err{failed("mkdir", path, ec.message())};
  return Unit{};
}

Result<Unit, std::string> PageFiles::remove(std::string_view path, bool recursive) const {
  // A link is removed itself, never what it leads to.
  auto real = scope_.resolve_entry(path);
  if (!real) return Err{real.error()};
  std::error_code ec;
  if (fs::symlink_status(*real, ec).type() == fs::file_type::not_found)
    return Err{failed("remove", path, "no such file or folder")};
  if (recursive) fs::remove_all(*real, ec);
  else fs::remove(*real, ec);
  if (ec) return Err{failed("remove", path, ec.message())};
  return Unit{};
}

Result<Unit, std::string> PageFiles::rename(std::string_view from, std::string_view to) const {
  // Both entries themselves: a link in either place is the link, never what it leads to.
  auto source = scope_.resolve_entry(from);
  if (!source) return Err{source.error()};
  auto target = scope_.resolve_entry(to);
  if (!target) return Err{target.error()};
  struct stat st {};
  if (::lstat(source->c_str(), &st) != 0) return Err{failed("rename", from, std::strerror(errno))};
  if (!S_ISREG(st.st_mode)) return Err{failed("rename", from, "not a regular file")};
  // link() refuses a name that is taken, in one step: nothing is ever replaced.
  if (::link(source->c_str(), target->c_str()) != 0) return Err{failed("rename", from, std::strerror(errno))};
  if (::unlink(source->c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(target->c_str());
    return Err{failed("rename", from, why)};
  }
  return Unit{};
}

fs::path user_data_dir() {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
  else base = fs::temp_directory_path();
  return base / std::string(general::kBundleIdentifier);
}

}  // namespace app::shell
