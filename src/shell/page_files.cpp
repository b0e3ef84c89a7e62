/*
 * Carries out file operations on paths that scope_ has resolved first, and reports refusals and
 * system errors as text. Operations on content use resolve, while remove and rename use
 * resolve_entry to act on the entry itself. rules_ supplies the size limit and the files that must
 * stay in place, which kept() checks before anything is changed. Reads, appends and offset writes
 * check type and size on the open descriptor, so the checks concern the very file then used.
 */
#include "shell/page_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "general/product_identity.hpp"
#include "general/safe_text.hpp"
#include "general/unique_fd.hpp"

namespace app::shell {
namespace fs = std::filesystem;

namespace {
std::string failed(std::string_view what, std::string_view path, const std::string& why) {
  return std::string(what) + " `" + general::refused_value(path) + "` failed: " + why;
}

std::string too_large(std::uint64_t bytes, std::uint64_t limit) {
  return "the file would hold " + std::to_string(bytes) + " bytes, more than the limit of " + std::to_string(limit);
}
}  // namespace

// Returns the reason a target must be left alone, or nullopt. The comparison is by file identity,
// so another spelling or a hard link of a kept file matches too; a failed comparison, as with a
// target that does not exist yet, counts as no match. With `or_holds`, the folders above a kept
// file are protected as well.
std::optional<std::string> PageFiles::kept(const fs::path& target, bool or_holds) const {
  std::error_code ec;
  for (const fs::path& file : rules_.kept_files) {
    if (fs::equivalent(target, file, ec)) return "the open log file is kept";
    if (!or_holds) continue;
    // For /a/b/log this tests /a/b and /a, then stops at the root, which has no relative part.
    for (fs::path folder = file.parent_path(); folder.has_relative_path(); folder = folder.parent_path())
      if (fs::equivalent(target, folder, ec)) return "the folder holds the open log file";
  }
  return std::nullopt;
}

Result<bool, std::string> PageFiles::exists(std::string_view path) const {
  auto real = scope_.resolve(path);
  if (!real) return Err{real.error()};
  std::error_code ec;
  // A failed status check comes back as false, not as an error.
  return fs::exists(*real, ec);
}

FileResult PageFiles::read(std::string_view path) const {
  auto real = scope_.resolve(path);
  if (!real) return Err{real.error()};
  // O_NONBLOCK: a FIFO without a writer must not hold the reader (the type check refuses it).
  general::UniqueFd fd(::open(real->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) return Err{failed("read", path, std::strerror(errno))};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Err{failed("read", path, std::strerror(errno))};
  if (!S_ISREG(st.st_mode)) return Err{failed("read", path, "not a file")};
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > rules_.max_file_bytes) return Err{failed("read", path, too_large(size, rules_.max_file_bytes))};
  // Read to the end, but never past the limit: the file may grow meanwhile.
  std::string content;
  // The reported size is only a first guess. A 10-byte file fills 10 bytes, the buffer grows to
  // 4106, the next read returns 0 and the result is cut back to 10.
  content.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  for (;;) {
    if (done == content.size()) {
      if (content.size() > rules_.max_file_bytes) return Err{failed("read", path, too_large(content.size(), rules_.max_file_bytes))};
      // Without free room read() would be asked for 0 bytes and return 0, which looks like the end
      // of the file.
      content.resize(content.size() + 4096);
    }
    const ssize_t n = ::read(fd.get(), content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Err{failed("read", path, std::strerror(errno))};
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  content.resize(done);
  return content;
}

Result<Unit, std::string> PageFiles::write(std::string_view path, std::string_view bytes, bool owner_only,
                                           WritePlace place) const {
  auto real = scope_.resolve(path);
  if (!real) return Err{real.error()};
  // This and the size check for Replace come before open(), whose O_TRUNC would already have
  // emptied the old file.
  if (auto why = kept(*real, false)) return Err{failed("write", path, *why)};
  const bool replace = place.kind == WritePlace::Kind::Replace;
  if (replace && bytes.size() > rules_.max_file_bytes)
    return Err{failed("write", path, too_large(bytes.size(), rules_.max_file_bytes))};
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
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // An offset equal to the size is allowed and extends the file; anything beyond would leave a
    // hole.
    if (place.kind == WritePlace::Kind::At && place.offset > size)
      return Err{failed("write", path,
                        "offset " + std::to_string(place.offset) + " is past the end of the file (" +
                            std::to_string(st.st_size) + " bytes)")};
    // The limit applies to the size after the write. In a 100-byte file, 20 bytes at offset 90 end
    // at 110, so 110 counts; at offset 10 they end at 30, and the file's own 100 counts.
    const std::uint64_t end = place.kind == WritePlace::Kind::At ? place.offset + bytes.size() : size + bytes.size();
    if (std::max(end, size) > rules_.max_file_bytes)
      return Err{failed("write", path, too_large(std::max(end, size), rules_.max_file_bytes))};
  }
  // The mode given to open() matters only for a file it creates, so an existing one is narrowed
  // here, before any new content goes in.
  if (owner_only && ::fchmod(fd.get(), 0600) != 0) return Err{failed("write", path, std::strerror(errno))};
  std::size_t done = 0;
  // A call may take only part of the bytes, so each round goes on from `done`; for At the file
  // offset moves along with it. An error part-way does not undo what was already written.
  while (done < bytes.size()) {
    const ssize_t n = place.kind == WritePlace::Kind::At
                          ? ::pwrite(fd.get(), bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(place.offset + done))
                          : ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Err{failed("write", path, std::strerror(errno))};
    done += static_cast<std::size_t>(n);
  }
  // Closed by hand because some file systems report a failed write only at this point; release()
  // keeps the descriptor from being closed twice.
  if (::close(fd.release()) != 0) return Err{failed("write", path, std::strerror(errno))};
  return Unit{};
}

Result<Unit, std::string> PageFiles::mkdir(std::string_view path, bool recursive) const {
  auto real = scope_.resolve(path);
  if (!real) return Err{real.error()};
  std::error_code ec;
  // A folder that already exists is no error in either form; without `recursive` the parent must
  // exist.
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
  // symlink_status does not follow links, so a dangling link can still be removed. The check is
  // needed because fs::remove and remove_all report no error for a missing path.
  if (fs::symlink_status(*real, ec).type() == fs::file_type::not_found)
    return Err{failed("remove", path, "no such file or folder")};
  if (auto why = kept(*real, true)) return Err{failed("remove", path, *why)};
  // Without `recursive` only a file, a link or an empty folder goes; a folder with content gives
  // an error.
  if (recursive) fs::remove_all(*real, ec);
  else fs::remove(*real, ec);
  if (ec) return Err{failed("remove", path, ec.message())};
  return Unit{};
}

// Moves a regular file by giving it the new name and then dropping the old one. Hard links cannot
// cross file systems, so a target on another one fails.
Result<Unit, std::string> PageFiles::rename(std::string_view from, std::string_view to) const {
  // Both entries themselves: a link in either place is the link, never what it leads to.
  auto source = scope_.resolve_entry(from);
  if (!source) return Err{source.error()};
  auto target = scope_.resolve_entry(to);
  if (!target) return Err{target.error()};
  struct stat st {};
  if (::lstat(source->c_str(), &st) != 0) return Err{failed("rename", from, std::strerror(errno))};
  // lstat reports a symbolic link as itself, so links are refused here along with folders, which
  // cannot be hard-linked.
  if (!S_ISREG(st.st_mode)) return Err{failed("rename", from, "not a regular file")};
  if (auto why = kept(*source, false)) return Err{failed("rename", from, *why)};
  // link() refuses a name that is taken, in one step: nothing is ever replaced.
  if (::link(source->c_str(), target->c_str()) != 0) return Err{failed("rename", from, std::strerror(errno))};
  // At this point the file has both names; if the old one cannot be dropped, the new one is
  // withdrawn and the call fails.
  if (::unlink(source->c_str()) != 0) {
    // Saved first, since the second unlink may overwrite errno.
    const std::string why = std::strerror(errno);
    ::unlink(target->c_str());
    return Err{failed("rename", from, why)};
  }
  return Unit{};
}

// An empty variable counts as unset. With no XDG_DATA_HOME and HOME=/home/u, the base is
// /home/u/.local/share; with neither, it is the temporary folder. The path is only built here, not
// created.
fs::path user_data_dir() {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
  else base = fs::temp_directory_path();
  return base / std::string(general::kBundleIdentifier);
}

}  // namespace app::shell
