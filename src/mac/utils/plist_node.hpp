#pragma once
// An in-memory property list. Dictionaries keep every key in document order,
// duplicates included, so that records can reject a key given twice.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "general/result.hpp"

namespace app::mac::utils {

struct PlistNode {
  enum class Kind : std::uint8_t { String, Integer, Real, Boolean, Date, Data, Array, Dict };

  Kind kind = Kind::String;
  bool boolean = false;
  std::int64_t integer = 0;
  bool integer_is_large_unsigned = false;  // above INT64_MAX; `integer` then holds the bits
  double real = 0;
  std::string text;                  // string, date and data (base64 text as written)
  std::vector<PlistNode> children;   // array items, or dictionary values
  std::vector<std::string> keys;     // dictionary keys, parallel to children
};

// Reads an XML property list (with or without the <plist> wrapper). The error text
// says what was wrong and where ("... at line L").
Result<PlistNode, std::string> read_xml_plist(std::string_view text);

// Reads a binary property list ("bplist00").
Result<PlistNode, std::string> read_binary_plist(std::string_view bytes);

// Detects the form and reads either.
Result<PlistNode, std::string> read_any_plist(std::string_view bytes);

}  // namespace app::mac::utils
