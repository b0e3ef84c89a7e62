#pragma once
// The inspection journal between the page and the store: a save with the page's session,
// a load as the reply record.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "business_object/inspection_journal_bo.hpp"
#include "general/error.hpp"
#include "mac/services/journal/inspection_journal_service.hpp"

namespace app::bridge::inspection_journal_bridge {

business_object::InspectionJournalBOModel to_journal_record(const mac::services::journal::JournalDocument& document);

struct InspectionJournalBridge {
  // True when written, false when a later save of the page was written first.
  static general::VResult<bool> save(mac::services::journal::InspectionJournalStore& store,
                                     std::string_view serial_number, std::int64_t revision,
                                     const nlohmann::json& session);
  static general::VResult<std::optional<business_object::InspectionJournalBOModel>> load(
      mac::services::journal::InspectionJournalStore& store, std::string_view serial_number);
};

}  // namespace app::bridge::inspection_journal_bridge
