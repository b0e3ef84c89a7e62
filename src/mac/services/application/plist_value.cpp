/*
 * Reads and prints property-list trees whose layout is not known in advance. dictionary_text looks
 * up one text member, while dump_plist_value walks the whole tree recursively, passing each value
 * through wrapped so that nested levels share one layout.
 */
#include "mac/services/application/plist_value.hpp"

#include <fstream>
#include <iterator>

#include "general/debug_text.hpp"
#include "record/record_dump.hpp"

namespace app::mac::services::application {

using utils::PlistNode;

namespace {
std::string wrapped(std::string_view kind, const std::string& inner) {
  return std::string(kind) + "(\n    " + general::indent_continuation(inner) + ",\n)";
}
}  // namespace

// Keys and children are parallel lists, where keys[i] names children[i]; the loop stops at the
// shorter one, so neither is read past its end.
std::optional<std::string> dictionary_text(const PlistNode& value, std::string_view key) {
  if (value.kind != PlistNode::Kind::Dict) return std::nullopt;
  for (std::size_t i = 0; i < value.keys.size() && i < value.children.size(); ++i) {
    if (value.keys[i] != key) continue;
    // The first matching key decides: if its value is not text, a later duplicate is not
    // considered.
    if (value.children[i].kind != PlistNode::Kind::String) return std::nullopt;
    return value.children[i].text;
  }
  return std::nullopt;
}

std::string dump_plist_value(const PlistNode& value) {
  switch (value.kind) {
    case PlistNode::Kind::Boolean: return wrapped("Boolean", value.boolean ? "true" : "false");
    case PlistNode::Kind::Integer:
      // The flag marks a value above the signed range, held as its bit pattern. A stored -1 with
      // the flag set prints as 18446744073709551615, without it as -1.
      return wrapped("Integer", value.integer_is_large_unsigned ? std::to_string(static_cast<std::uint64_t>(value.integer))
                                                                : std::to_string(value.integer));
    case PlistNode::Kind::Real: return wrapped("Real", record::dump_double(value.real));
    case PlistNode::Kind::String: return wrapped("String", general::quoted(value.text));
    case PlistNode::Kind::Date: return wrapped("Date", value.text);
    case PlistNode::Kind::Data: return wrapped("Data", general::quoted(value.text));
    case PlistNode::Kind::Array: {
      if (value.children.empty()) return wrapped("Array", "[]");
      std::string items = "[\n";
      // Each nested dump spans several lines, so its continuation lines are indented to stay under
      // this item.
      for (const auto& item : value.children) items += "    " + general::indent_continuation(dump_plist_value(item)) + ",\n";
      return wrapped("Array", items + "]");
    }
    case PlistNode::Kind::Dict: {
      if (value.children.empty()) return wrapped("Dictionary", "{}");
      std::string members = "{\n";
      for (std::size_t i = 0; i < value.keys.size() && i < value.children.size(); ++i)
        members += "    " + general::quoted(value.keys[i]) + ": " +
                   general::indent_continuation(dump_plist_value(value.children[i])) + ",\n";
      return wrapped("Dictionary", members + "}");
    }
  }
  // Reached only if kind holds a value outside the cases above.
  return "Unknown";
}

}  // namespace app::mac::services::application
