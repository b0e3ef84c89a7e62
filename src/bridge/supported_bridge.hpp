#pragma once
#include "business_object/supported_bo.hpp"

namespace app::bridge {

struct SupportedBridge {
  // Which test items apply to this machine; never fails.
  static business_object::SupportedBOModel get_supported_features();
};

}  // namespace app::bridge
