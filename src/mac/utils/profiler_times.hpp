#pragma once
// The profiler's own account of a run: the document of `system_profiler -xml` carries
// `_SPCompletionInterval` and `_SPResponseTime` (seconds) beside each data type.
#include <optional>
#include <string>
#include <string_view>

namespace app::mac::utils {

struct ProfilerTimes {
  std::string data_type;
  std::optional<double> completion_interval;  // seconds
  std::optional<double> response_time;        // seconds
};

// The first value of each key in the XML document; a key that is missing or whose value
// is not a number gives nothing. The document is only scanned, not read as a whole.
ProfilerTimes read_profiler_times(std::string_view data_type, std::string_view document);

}  // namespace app::mac::utils
