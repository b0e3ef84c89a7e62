#pragma once
// Operating-system version from SPSoftwareDataType.
#include <string_view>

#include "general/error.hpp"
#include "mac/services/os/os_info_model.hpp"

namespace app::mac::services::os {

inline constexpr std::string_view kModule = "app::mac::services::os";

struct OSInfoService {
  // The first software item; "info is empty" / "item is empty" when missing.
  static general::VResult<OSInfoModel> get_os_info();
};

}  // namespace app::mac::services::os
