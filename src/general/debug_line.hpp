#pragma once
// The one-line debug form of a text, error or tool result, derived from its detailed
// multi-line form (records: record::dump_line):
//   USBModel {\n    total: 1,\n    devices: [],\n}  ->  USBModel { total: 1, devices: [] }
//   Ok(\n    "text",\n)                             ->  Ok("text")
#include <string>
#include <string_view>

#include "general/error.hpp"

namespace app::general {

// Joins the lines of a detailed debug form into one line.
std::string one_line(std::string_view detailed);

// One-line debug form of an error, e.g. CustomError("No match found").
inline std::string error_line(const VornError& error) { return one_line(error.debug()); }

// One-line debug form of a tool's result: Ok("output") or Err(IoError(...)).
std::string result_line(const VResult<std::string>& result);

}  // namespace app::general
