/*
 * Runs ifconfig for en0 through grep, logs the output and extracts the address from it with a
 * regular expression.
 */
#include "mac/services/network/network_info_service.hpp"

#include <re2/re2.h>

#include "general/log.hpp"
#include "mac/utils/run_tool.hpp"

namespace app::mac::services::network {

using general::VornError;

general::VResult<std::string> find_ether_address(std::string_view text) {
  // Static, so the pattern is compiled once. The capture ends at the first character that is not a
  // lower-case hexadecimal digit or colon: "ether ab:cd txt" gives "ab:cd".
  static const RE2 pattern(R"(ether\s*([0-9a-f:]+))");
  std::string address;
  // PartialMatch searches anywhere in the text and takes the first hit, so leading blanks do not
  // matter.
  if (!RE2::PartialMatch(re2::StringPiece(text.data(), text.size()), pattern, &address))
    return Err{VornError::custom("No match found")};
  return address;
}

general::VResult<std::string> NetworkInfoService::get_mac_address() {
  auto output = utils::run_pipeline({"ifconfig", {"en0"}}, {"grep", {"ether"}});
  if (!output) return output;
  log::info(kModule, "ifconfig en0 | grep ether output: " + *output);
  return find_ether_address(*output);
}

}  // namespace app::mac::services::network
