#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "record/record.hpp"

namespace app::business_object {

// Data of load_inspection_journal: the machine's journal as saved (the page's session in
// `session`), or null where there is none.
struct InspectionJournalBOModel {
  KELVRA_RECORD(InspectionJournalBOModel)
  std::int64_t version = 0;
  std::string serial_number;
  std::int64_t revision = 0;
  std::int64_t saved_at = 0;
  nlohmann::ordered_json session;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(version, "version"), KELVRA_FIELD(serial_number, "serialNumber"),
                      KELVRA_FIELD(revision, "revision"), KELVRA_FIELD(saved_at, "savedAt"),
                      KELVRA_FIELD(session, "session")};
  }
};

}  // namespace app::business_object
