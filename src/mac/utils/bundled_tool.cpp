#include "mac/utils/bundled_tool.hpp"

#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace app::mac::utils {
namespace {

// The program's own file, links resolved; empty where the system does not say (the tools
// are then found through KELVRA_TOOL_DIR only).
std::filesystem::path executable_path() {
#if defined(__APPLE__)
  std::uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::vector<char> buf(size + 1, '\0');
  if (_NSGetExecutablePath(buf.data(), &size) != 0) return {};
  std::error_code ec;
  auto resolved = std::filesystem::canonical(buf.data(), ec);
  return ec ? std::filesystem::path(buf.data()) : resolved;
#elif defined(__linux__)
  std::error_code ec;
  auto resolved = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : resolved;
#else
  return {};
#endif
}

}  // namespace

std::filesystem::path bundled_tool_dir() {
  if (const char* dir = std::getenv("KELVRA_TOOL_DIR"); dir && *dir) return dir;
  return executable_path().parent_path();
}

std::filesystem::path bundled_tool_path(std::string_view name) { return bundled_tool_dir() / name; }

}  // namespace app::mac::utils
