#pragma once
// Reading property lists (XML or binary) into typed records, and the system_profiler
// document element shared by every profiler probe.
#include <string_view>
#include <vector>

#include "general/error.hpp"
#include "general/log.hpp"
#include "mac/utils/plist_decode.hpp"

namespace app::mac::utils {

inline constexpr std::string_view kPlistModule = "app::mac::utils::plist_utils";

// Reads one property list (XML or binary); on failure logs "Plist error: ..." and
// returns the CustomError "error: ...".
general::VResult<PlistNode> read_plist(std::string_view bytes);

// Logs a decoding failure the way reader failures are logged and builds its error.
general::VornError plist_failure(std::string_view reader_message, std::size_t size);

// parse_plist: one property list into T.
template <class T>
general::VResult<T> parse_plist(std::string_view bytes) {
  auto root = read_plist(bytes);
  if (!root) return Err{std::move(root).error()};
  auto decoded = decode_plist<T>(*root);
  if (!decoded) return Err{plist_failure(decoded.error(), bytes.size())};
  return std::move(decoded).value();
}

// One element of the array system_profiler prints for "-xml": only `_items` is read.
template <class T>
struct XMLModel {
  KELVRA_RECORD(XMLModel)
  std::vector<T> items;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(items, "_items")}; }
};

}  // namespace app::mac::utils
