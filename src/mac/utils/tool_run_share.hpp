#pragma once
// Identical tool runs within one burst of probes are one run. While a ToolRunShare lives
// (e.g. the terminal report, which runs every fact command at once), run_tool hands every
// caller with the same program and arguments the output of the first successful run;
// callers that come while it runs wait for it. A failed run is not shared: each caller
// then runs the tool itself and sees its own failure. Without a share nothing changes.
#include <optional>
#include <string>

#include "mac/utils/run_tool.hpp"

namespace app::mac::utils {

class ToolRunShare {
 public:
  ToolRunShare();
  ~ToolRunShare();
  ToolRunShare(const ToolRunShare&) = delete;
  ToolRunShare& operator=(const ToolRunShare&) = delete;
};

// run_tool's way through the live share: `run` is called for the first caller of a command
// (and for callers after a failed run); the others get its output.
general::VResult<std::string> shared_tool_run(const ToolCommand& command,
                                              const std::function<general::VResult<std::string>()>& run);

}  // namespace app::mac::utils
