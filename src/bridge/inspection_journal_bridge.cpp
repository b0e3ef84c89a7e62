/*
 * Connects the page's journal requests to a store that the caller owns. A save adds the current
 * time to the page's session and revision; a load copies the stored document into the reply
 * record. Store errors go back to the caller.
 */
#include "bridge/inspection_journal_bridge.hpp"

#include <chrono>

namespace app::bridge::inspection_journal_bridge {
namespace {

// Wall-clock milliseconds since the Unix epoch. They follow changes of the system clock, so they
// are no measure of order between saves.
std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

business_object::InspectionJournalBOModel to_journal_record(const mac::services::journal::JournalDocument& document) {
  business_object::InspectionJournalBOModel record;
  record.version = document.version;
  record.serial_number = document.serial_number;
  record.revision = document.revision;
  record.saved_at = document.saved_at;
  record.session = document.session;
  return record;
}

general::VResult<bool> InspectionJournalBridge::save(mac::services::journal::InspectionJournalStore& store,
                                                     std::string_view serial_number, std::int64_t revision,
                                                     const nlohmann::json& session) {
  // The session is converted to the ordered JSON type, and the time is taken at this call, not
  // from the page.
  return store.save(serial_number, revision, nlohmann::ordered_json(session), now_ms());
}

general::VResult<std::optional<business_object::InspectionJournalBOModel>> InspectionJournalBridge::load(
    mac::services::journal::InspectionJournalStore& store, std::string_view serial_number) {
  auto document = store.load(serial_number);
  if (!document) return Err{std::move(document).error()};
  // No stored document is a success with an empty optional, kept apart from the error above.
  if (!*document) return std::optional<business_object::InspectionJournalBOModel>{};
  return std::optional(to_journal_record(**document));
}

}  // namespace app::bridge::inspection_journal_bridge
