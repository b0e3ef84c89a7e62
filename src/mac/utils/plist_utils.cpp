#include "mac/utils/plist_utils.hpp"

namespace app::mac::utils {

general::VornError plist_failure(std::string_view reader_message, std::size_t size) {
  log::info(kPlistModule, "Plist error: " + std::string(reader_message) + ", size: " + std::to_string(size));
  return general::VornError::custom("error: " + std::string(reader_message));
}

general::VResult<PlistPtr> read_plist(std::string_view bytes) {
  if (bytes.empty()) {
    log::info(kPlistModule, "Plist error: size is 0");
    return Err{general::VornError::custom("error: Plist error: size is 0")};
  }
  if (bytes.size() > 0xFFFFFFFFu) return Err{plist_failure("document too large", bytes.size())};
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
  if (!root) return Err{plist_failure("not a valid property list", bytes.size())};
  return PlistPtr(root, plist_free);
}

}  // namespace app::mac::utils
