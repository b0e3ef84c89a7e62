#include "mac/utils/plist_decode.hpp"

#include <cstdlib>

namespace app::mac::utils {

namespace detail {
std::uint64_t uint_value(plist_t node) {
  std::uint64_t v = 0;
  plist_get_uint_val(node, &v);
  return v;
}

std::string string_value(plist_t node) {
  char* text = nullptr;
  plist_get_string_val(node, &text);
  std::string out = text ? text : "";
  std::free(text);
  return out;
}
}  // namespace detail

std::string plist_kind(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: return "boolean";
    case PLIST_UINT: return "integer `" + std::to_string(static_cast<std::int64_t>(detail::uint_value(node))) + "`";
    case PLIST_REAL: return "floating point";
    case PLIST_STRING: return "string";
    case PLIST_ARRAY: return "sequence";
    case PLIST_DICT: return "map";
    case PLIST_DATE: return "date";
    case PLIST_DATA: return "byte array";
    case PLIST_KEY: return "key";
    case PLIST_UID: return "uid";
    default: return "unknown value";
  }
}

}  // namespace app::mac::utils
