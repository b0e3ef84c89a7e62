/*
 * Holds the system version text, whose JSON key "OSVersion" starts with capitals.
 */
#pragma once
#include <string>

#include "record/record.hpp"

namespace app::business_object {

struct OSInfoBOModel {
  KELVRA_RECORD(OSInfoBOModel)
  std::string os_version;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(os_version, "OSVersion")}; }
};

}  // namespace app::business_object
