/*
 * Decides whether the card slot is empty by looking for entries under the first card reader of the
 * profiler document.
 */
#include "mac/services/sd_card/sd_card_service.hpp"

#include "mac/services/sd_card/sd_card_models.hpp"
#include "mac/utils/profiler.hpp"

namespace app::mac::services::sd_card {

bool document_says_removed(std::string_view document) {
  auto readers = utils::parse_plist<std::vector<utils::XMLModel<SDCardReaderModel>>>(document);
  // Text that does not parse counts as removed, like a document without readers.
  if (!readers || readers->empty()) return true;
  const auto& items = readers->front().items;
  // Only the first reader is examined; a card in a second one would go unnoticed.
  return items.empty() || items.front().items.empty();
}

bool SDCardService::is_removed() {
  auto output = utils::run_profiler("SPCardReaderDataType", kModule);
  return !output || document_says_removed(*output);
}

}  // namespace app::mac::services::sd_card
