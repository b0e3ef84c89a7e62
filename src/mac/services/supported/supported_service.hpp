#pragma once
// Which input and media features the machine has.
#include <string_view>

#include "mac/services/supported/supported_models.hpp"

namespace app::mac::services::supported {

inline constexpr std::string_view kModule = "app::mac::services::supported";

class SupportedService {
 public:
  // Never fails: a tool or document that cannot be read leaves its flag false.
  static SupportedModel get_supported_features();
};

// The camera flag from a SPCameraDataType output whose first line may be a warning.
bool camera_in_output(std::string_view output);

}  // namespace app::mac::services::supported
