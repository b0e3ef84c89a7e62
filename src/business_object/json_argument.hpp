#pragma once
// A command argument taken as the JSON value the page sent, unchanged (the command's own
// reader checks it). Include it before declaring such a command.
#include <nlohmann/json.hpp>
#include <string>

#include "business_object/record_json.hpp"

namespace app::record {

template <>
inline Result<nlohmann::json, std::string> from_json<nlohmann::json>(const nlohmann::json& j) {
  return j;
}

}  // namespace app::record
