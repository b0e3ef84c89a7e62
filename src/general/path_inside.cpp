#include "general/path_inside.hpp"

#include <optional>
#include <vector>

namespace app::general {
namespace fs = std::filesystem;

namespace {

// The named components of an absolute path; nothing when it is relative or holds "." or "..".
std::optional<std::vector<fs::path>> named_components(const fs::path& path) {
  if (!path.is_absolute()) return std::nullopt;
  std::vector<fs::path> parts;
  for (const auto& part : path) {
    if (part.empty()) continue;
    if (part == "." || part == "..") return std::nullopt;
    parts.push_back(part);
  }
  return parts;
}

}  // namespace

bool is_strictly_inside(const fs::path& folder, const fs::path& candidate) {
  const auto outer = named_components(folder);
  const auto inner = named_components(candidate);
  if (!outer || !inner || inner->size() <= outer->size()) return false;
  for (std::size_t i = 0; i < outer->size(); ++i)
    if ((*outer)[i] != (*inner)[i]) return false;
  return true;
}

}  // namespace app::general
