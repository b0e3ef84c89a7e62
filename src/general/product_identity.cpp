/*
 * Joins package name and version in a function-local static, initialised on first use.
 */
#include "general/product_identity.hpp"

namespace app::general {

const std::string& release_name() {
  static const std::string name = std::string(kPackageName) + "@" + std::string(kVersion);
  return name;
}

}  // namespace app::general
