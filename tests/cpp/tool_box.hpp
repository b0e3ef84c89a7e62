#pragma once
// Tools for the runner's tests: shell scripts in a temporary folder that is put first on
// the search path while the box lives, the IoError text a failed run gives, and the process
// ids the tools wrote down.
#include <sys/types.h>

#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "general/error.hpp"
#include "test_support.hpp"

namespace kelvra_test {

struct ToolBox {
  TempDir dir;
  ScopedPath path{dir.path()};
  // A tool `name` that runs `body` with /bin/sh.
  void tool(const std::string& name, const std::string& body) { dir.write(name, "#!/bin/sh\n" + body + "\n", true); }
  std::string file(const std::string& name) const { return (dir.path() / name).string(); }
};

// The IoError message of a failed run; a run that succeeded or failed otherwise says so
// instead, so that no expected message can match it.
inline std::string io_error_text(const app::general::VResult<std::string>& r) {
  if (r) return "succeeded: " + *r;
  if (const auto* io = std::get_if<app::general::IoError>(&r.error().kind())) return io->message;
  return std::string(r.error().kind_name()) + " instead of IoError";
}

// The process ids that tools wrote to a file (`echo $$ >> file`), one a line.
inline std::vector<pid_t> read_pids(const fs::path& file) {
  std::vector<pid_t> pids;
  std::ifstream in(file);
  for (pid_t pid; in >> pid;) pids.push_back(pid);
  return pids;
}

}  // namespace kelvra_test
