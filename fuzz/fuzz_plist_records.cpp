// Property-list reading and record decoding on arbitrary bytes.
#include <cstdint>
#include <string_view>

#include "mac/utils/plist_utils.hpp"

namespace {
// The type holds a list of itself, so nested "_items" arrays in the input take the decoder down
// recursively. Each field is optional.
struct Item {
  KELVRA_RECORD(Item)
  std::optional<std::string> name;
  std::optional<std::int32_t> count;
  std::optional<bool> flag;
  std::optional<double> ratio;
  std::optional<std::vector<Item>> items;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "_name"), KELVRA_FIELD(count, "count"), KELVRA_FIELD(flag, "flag"),
                      KELVRA_FIELD(ratio, "ratio"), KELVRA_FIELD(items, "_items")};
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // There is no selector byte here: the whole input is the document, and an input of size 0
  // reaches the parser as an empty view.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)app::mac::utils::parse_plist<std::vector<app::mac::utils::XMLModel<Item>>>(bytes);
  return 0;
}
