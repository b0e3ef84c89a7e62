#include "shell/path_scope.hpp"
#include "general/safe_text.hpp"

#include <system_error>

#include "general/path_inside.hpp"

namespace app::shell {
namespace fs = std::filesystem;

namespace {

// The folder as an absolute path with every link of its existing part followed.
fs::path real_folder(const fs::path& folder, std::error_code& ec) {
  const fs::path absolute = fs::absolute(folder, ec);
  return ec ? fs::path{} : fs::weakly_canonical(absolute, ec);
}

}  // namespace

Result<fs::path, std::string> PathScope::resolve(std::string_view relative) const {
  const std::string shown = "path `" + general::refused_value(relative) + "` ";
  if (relative.empty()) return Err{shown + "is empty"};
  if (relative.find('\0') != std::string_view::npos) return Err{shown + "contains a NUL character"};
  if (relative.front() == '/' || relative.front() == '~') return Err{shown + "is not relative to the allowed folder"};
  for (const auto& part : fs::path(relative))
    if (part == "..") return Err{shown + "leaves the allowed folder"};

  std::error_code ec;
  const fs::path real_base = real_folder(base_, ec);
  if (ec) return Err{"allowed folder unavailable: " + ec.message()};
  // weakly_canonical follows every link of the part that exists.
  const fs::path real = fs::weakly_canonical(real_base / fs::path(relative), ec);
  if (ec) return Err{shown + "cannot be resolved: " + ec.message()};
  if (!general::is_strictly_inside(real_base, real)) return Err{shown + "leaves the allowed folder"};
  return real;
}

Result<fs::path, std::string> PathScope::resolve_entry(std::string_view relative) const {
  auto target = resolve(relative);
  if (!target) return target;
  fs::path entry = fs::path(relative).lexically_normal();  // holds no ".." (refused above)
  if (entry.filename().empty()) entry = entry.parent_path();  // a trailing separator
  const fs::path name = entry.filename();
  if (name.empty() || name == ".") return Err{"path `" + general::refused_value(relative) + "` names no entry"};
  std::error_code ec;
  fs::path folder = real_folder(base_, ec);
  if (ec) return Err{"allowed folder unavailable: " + ec.message()};
  if (const fs::path parent = entry.parent_path(); !parent.empty()) {
    auto real_parent = resolve(parent.string());
    if (!real_parent) return real_parent;
    folder = *real_parent;
  }
  return folder / name;
}

}  // namespace app::shell
