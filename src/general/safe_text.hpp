#pragma once
// Text from outside (a page, a tool, a machine's own strings) shown where control characters
// do harm: in a log line, where a line feed would start a forged record and escape sequences
// reach the terminal that shows the log, and on a terminal. Every control character is
// written as an escape instead: "\n", "\r", "\u{1b}" (C0 controls, DEL, and the C1 controls
// U+0080 to U+009F); a byte that is not part of well-formed UTF-8 as "\x{ff}". Tabs, other
// characters and backslashes stay as they are.
#include <cstddef>
#include <string>
#include <string_view>

namespace app::general {

enum class LineFeeds { Escaped, Kept };

// The text escaped, at most `max_bytes` long plus the cut mark: a text that does not fit
// keeps the escaped characters that do and ends in "…[<n> bytes in all]" (n: the bytes of
// the original text). Never cuts inside a character or an escape.
std::string safe_text(std::string_view text, std::size_t max_bytes = std::string_view::npos,
                      LineFeeds line_feeds = LineFeeds::Escaped);

// The longest head of a refused value that a refusal quotes back to the page.
inline constexpr std::size_t kRefusedValueHeadBytes = 64;

// A short, escaped head of a value that a refusal quotes.
inline std::string refused_value(std::string_view value) { return safe_text(value, kRefusedValueHeadBytes); }

}  // namespace app::general
