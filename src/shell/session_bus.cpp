#include "shell/session_bus.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace app::shell {
namespace {

// An address of a transport no D-Bus library knows: connecting fails at once, without a fork.
constexpr const char* kNoBusAddress = "disabled:";

std::string env_text(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool is_unix_socket(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool on_path(std::string_view program) {
  const std::string path = env_text("PATH");
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(':', start), path.size());
    const std::filesystem::path dir = path.substr(start, end - start);
    if (!dir.empty() && ::access((dir / program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string missing_session_bus_address(const SessionBusFacts& facts) {
  if (!facts.address.empty() || facts.runtime_bus || facts.can_launch) return "";
  return kNoBusAddress;
}

void mark_missing_session_bus() {
  const std::string runtime_dir = env_text("XDG_RUNTIME_DIR");
  const SessionBusFacts facts{env_text("DBUS_SESSION_BUS_ADDRESS"),
                              !runtime_dir.empty() && is_unix_socket(std::filesystem::path(runtime_dir) / "bus"),
                              on_path("dbus-launch")};
  if (const std::string address = missing_session_bus_address(facts); !address.empty())
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

}  // namespace app::shell
