#include "mac/utils/plist_decode.hpp"

namespace app::mac::utils {

std::string plist_kind(const PlistNode& node) {
  using K = PlistNode::Kind;
  switch (node.kind) {
    case K::Boolean: return std::string("boolean `") + (node.boolean ? "true" : "false") + "`";
    case K::Integer:
      return "integer `" +
             (node.integer_is_large_unsigned ? std::to_string(static_cast<std::uint64_t>(node.integer))
                                             : std::to_string(node.integer)) +
             "`";
    case K::Real: return "floating point";
    case K::String: return "string \"" + node.text.substr(0, 64) + "\"";
    case K::Array: return "sequence";
    case K::Dict: return "map";
    case K::Date: return "date";
    case K::Data: return "byte array";
  }
  return "value";
}

}  // namespace app::mac::utils
