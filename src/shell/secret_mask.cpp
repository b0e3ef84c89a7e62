#include "shell/secret_mask.hpp"

#include <re2/re2.h>

namespace app::shell {

std::string mask_url_secrets(std::string_view text) {
  static const RE2 webhook_token(R"((?i)(/hook/)[^/?#\s"'\\`]+)");
  static const RE2 user_information(R"(([A-Za-z][A-Za-z0-9+.\-]*://)[^/?#\s"'\\`@]*@)");
  std::string masked(text);
  RE2::GlobalReplace(&masked, webhook_token, R"(\1****)");
  RE2::GlobalReplace(&masked, user_information, R"(\1****@)");
  return masked;
}

}  // namespace app::shell
