// The inspection journal: save_inspection_journal and load_inspection_journal.
//
// A save answers once its file is renamed into place. The page never waits for it; a
// failing save is logged once (the first failure after a success), so a station whose
// resource folder cannot be written goes on with one log line instead of one per change.
#include <cstdint>
#include <string>

#include "bridge/inspection_journal_bridge.hpp"
#include "business_object/json_argument.hpp"
#include "business_object/response_bo.hpp"
#include "general/log.hpp"
#include "general/res_error.hpp"
#include "general/response_envelope.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/commands.hpp"
#include "invoke/commands/probe_reply.hpp"

namespace app::invoke::commands {
namespace {

using bridge::inspection_journal_bridge::InspectionJournalBridge;
using mac::services::journal::InspectionJournalStore;

constexpr std::string_view kSave = "save_inspection_journal";
constexpr std::string_view kLoad = "load_inspection_journal";

std::string save_reply(const general::VResult<bool>& saved, bool first_failure) {
  if (saved) {
    log::info(kModule, std::string(kSave) + ": response success");
    return business_object::success_response(*saved);
  }
  const auto message = std::string(kSave) + ": " + saved.error().display();
  if (first_failure) return general::ResError::error(500, message);
  return general::encode_response(nullptr, 500, message);
}

}  // namespace

void register_journal_commands(CommandTable& table) {
  add_command(table, make_command<std::string, std::int64_t, nlohmann::json>(
                         std::string(kSave), Mode::Async, {"serialNumber", "revision", "session"},
                         [](CommandContext&, std::string serial, std::int64_t revision, nlohmann::json session) {
                           auto& store = InspectionJournalStore::station();
                           const auto saved = InspectionJournalBridge::save(store, serial, revision, session);
                           return save_reply(saved, store.note_save_outcome(saved.ok()));
                         }));
  add_command(table, make_command<std::string>(std::string(kLoad), Mode::Async, {"serialNumber"},
                                               [](CommandContext&, std::string serial) {
                                                 return probe_reply(kLoad, InspectionJournalBridge::load(
                                                                               InspectionJournalStore::station(), serial));
                                               }));
}

}  // namespace app::invoke::commands
