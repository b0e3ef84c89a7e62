#pragma once
// Machine identity from SPHardwareDataType.
#include <string_view>

#include "general/error.hpp"
#include "mac/services/hardware/hardware_info_model.hpp"

namespace app::mac::services::hardware {

inline constexpr std::string_view kModule = "app::mac::services::hardware";

struct HardwareInfoService {
  // The first hardware item; CustomError "No data found" when the document has none.
  static general::VResult<HardwareInfoModel> get_hardware_info();
};

}  // namespace app::mac::services::hardware
