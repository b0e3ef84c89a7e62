#pragma once
// Property lists of any form, read without a record: the container metadata and the
// bundles' information files.
#include <optional>
#include <string>

#include "mac/utils/plist_node.hpp"
#include "general/file_bytes.hpp"

namespace app::mac::services::application {

// The whole file as bytes; nothing when it cannot be read.
using general::read_file_bytes;

// The text member `key` of a dictionary (its first occurrence); nothing for any other
// kind or member.
std::optional<std::string> dictionary_text(const utils::PlistNode& value, std::string_view key);

// Detailed, multi-line debug form of a value, e.g.
//   Dictionary(\n    {\n        "key": String(\n            "text",\n        ),\n    },\n)
std::string dump_plist_value(const utils::PlistNode& value);

}  // namespace app::mac::services::application
