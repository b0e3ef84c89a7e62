#pragma once
// The panel's lines as terminal text: labels right-aligned in one column, each row of a
// line's content on its own line, a blank line between the two cards. With colour, the
// coloured parts carry ANSI colours (green, yellow, red).
#include <string>
#include <vector>

#include "report/display_lines.hpp"

namespace app::report {

std::string terminal_text(const std::vector<DisplayLine>& lines, bool colour);

}  // namespace app::report
