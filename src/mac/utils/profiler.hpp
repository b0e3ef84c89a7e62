#pragma once
// The profiler read every system_profiler probe performs: run
// `system_profiler <DataType> -xml`, log "<DataType>: <output>" under the probe's
// module, and read the document into XMLModel<T> elements.
#include <string>
#include <string_view>
#include <vector>

#include "mac/utils/plist_utils.hpp"
#include "general/source_location.hpp"
#include "mac/utils/run_tool.hpp"

namespace app::mac::utils {

// Runs the profiler for one data type and logs its output; the raw document.
general::VResult<std::string> run_profiler(std::string_view data_type, std::string_view module,
                                           SourceLocation where = SourceLocation::current());

// The same for probes whose log line names the output otherwise: "<label><output>".
general::VResult<std::string> run_profiler_labelled(std::string_view data_type, std::string_view label,
                                                    std::string_view module,
                                                    SourceLocation where = SourceLocation::current());

template <class T>
general::VResult<std::vector<XMLModel<T>>> profiler_read(std::string_view data_type, std::string_view module,
                                                         SourceLocation where = SourceLocation::current()) {
  auto output = run_profiler(data_type, module, where);
  if (!output) return Err{std::move(output).error()};
  return parse_plist<std::vector<XMLModel<T>>>(*output);
}

// The first element's items, or nullptr when the document array is empty.
template <class T>
const std::vector<T>* first_items(const std::vector<XMLModel<T>>& document) {
  return document.empty() ? nullptr : &document.front().items;
}

}  // namespace app::mac::utils
