/*
 * Describes one graphics card for a reply. Unlike the battery and disk records, its health starts
 * at Healthy, and its type starts at discrete, so code that fills it must set both when they
 * differ.
 */
#pragma once
#include <cstdint>
#include <string>

#include "enumeration/enum_health.hpp"
#include "record/record.hpp"

namespace app::business_object {

struct GraphicsCardBOModel {
  KELVRA_RECORD(GraphicsCardBOModel)
  std::int32_t card_type = 1;  // 0 built-in, 1 discrete
  std::string name;
  std::int32_t size = 0;
  enumeration::EnumHealth health = enumeration::EnumHealth::Healthy;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(card_type, "cardType"), KELVRA_FIELD(name, "name"), KELVRA_FIELD(size, "size"),
                      KELVRA_FIELD(health, "health")};
  }
};

}  // namespace app::business_object
