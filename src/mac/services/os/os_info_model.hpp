/*
 * Declares the record for one software item, reduced to the version text, which stays absent when
 * not reported.
 */
#pragma once
#include <optional>
#include <string>

#include "record/record.hpp"

namespace app::mac::services::os {

// One item of SPSoftwareDataType.
struct OSInfoModel {
  KELVRA_RECORD(OSInfoModel)
  std::optional<std::string> os_version;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(os_version, "os_version")}; }
};

}  // namespace app::mac::services::os
