/*
 * Runs system_profiler for one data type, adds the times found in its output to the current timing
 * scope, logs the output and returns it. The caller's source location is passed on to run_tool for
 * its error texts.
 */
#include "mac/utils/profiler.hpp"

#include "mac/utils/probe_timing.hpp"

namespace app::mac::utils {

general::VResult<std::string> run_profiler_labelled(std::string_view data_type, std::string_view label,
                                                    std::string_view module, SourceLocation where) {
  auto output = run_tool({"system_profiler", {std::string(data_type), "-xml"}}, where);
  if (!output) return output;
  // Reached only after a successful run, so failed runs leave no times.
  ProbeTimingScope::record(read_profiler_times(data_type, *output));
  log::info(module, std::string(label) + *output);
  return output;
}

general::VResult<std::string> run_profiler(std::string_view data_type, std::string_view module,
                                           SourceLocation where) {
  return run_profiler_labelled(data_type, std::string(data_type) + ": ", module, where);
}

}  // namespace app::mac::utils
