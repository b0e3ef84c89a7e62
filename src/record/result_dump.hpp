#pragma once
// Dump of a service result for the bridges' "service result: " lines:
// Ok(\n    <record>,\n) or Err(\n    <error>,\n).
#include "general/error.hpp"
#include "record/record_dump.hpp"

namespace app::record {

template <class T>
std::string dump_result(const general::VResult<T>& result) {
  const std::string inner = result ? dump(*result) : result.error().debug();
  return std::string(result ? "Ok" : "Err") + "(\n    " + general::indent_continuation(inner) + ",\n)";
}

}  // namespace app::record
