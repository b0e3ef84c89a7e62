/*
 * Puts the property-list reader behind the application's error type: empty input is refused before
 * the reader runs, and a reader failure is logged with the input size and returned as a custom
 * error.
 */
#include "mac/utils/plist_utils.hpp"

namespace app::mac::utils {

// parse_plist calls this too, when the document was readable but did not decode.
general::VornError plist_failure(std::string_view reader_message, std::size_t size) {
  log::info(kPlistModule, "Plist error: " + std::string(reader_message) + ", size: " + std::to_string(size));
  return general::VornError::custom("error: " + std::string(reader_message));
}

general::VResult<PlistNode> read_plist(std::string_view bytes) {
  if (bytes.empty()) {
    log::info(kPlistModule, "Plist error: size is 0");
    return Err{general::VornError::custom("error: Plist error: size is 0")};
  }
  auto node = read_any_plist(bytes);
  if (!node) return Err{plist_failure(node.error(), bytes.size())};
  return std::move(node).value();
}

}  // namespace app::mac::utils
