#pragma once
// Text helpers for the detailed, multi-line debug form used in log dumps.
#include <string>
#include <string_view>

namespace app::general {

// A text in quotes with quotes, backslashes and control characters escaped.
std::string quoted(std::string_view text);

// Indents every line after the first by four spaces (nested values in a dump).
std::string indent_continuation(std::string_view text);

}  // namespace app::general
