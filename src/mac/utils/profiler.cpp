#include "mac/utils/profiler.hpp"

namespace app::mac::utils {

general::VResult<std::string> run_profiler(std::string_view data_type, std::string_view module,
                                           SourceLocation where) {
  auto output = run_tool({"system_profiler", {std::string(data_type), "-xml"}}, where);
  if (!output) return output;
  log::info(module, std::string(data_type) + ": " + *output);
  return output;
}

}  // namespace app::mac::utils
