#pragma once
// One installed application as the software dialog lists it and sends it back for removal.
#include <optional>
#include <string>

#include "record/record.hpp"

namespace app::business_object {

struct ApplicationBOModel {
  KELVRA_RECORD(ApplicationBOModel)
  std::string name;                             // Simplified Chinese display name, else the file name
  std::string id;                               // CFBundleIdentifier, or empty
  std::optional<std::string> path;              // full bundle path; null when not UTF-8
  std::optional<std::string> unlocalized_name;  // file name without ".app"
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "name"), KELVRA_FIELD(id, "id"), KELVRA_FIELD(path, "path"),
                      KELVRA_FIELD(unlocalized_name, "unlocalized_name")};
  }
};

}  // namespace app::business_object
