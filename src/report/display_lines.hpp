#pragma once
// The lines of the main window's system-information panel, built from the fact replies
// by the panel's own rules, for showing them outside the window (kelvra-cli report).
#include <optional>
#include <string>
#include <vector>

#include "report/fact_replies.hpp"

namespace app::report {

enum class Colour { Plain, Success, Warning, Error };

struct ColouredText {
  std::string text;
  Colour colour = Colour::Plain;
};

// One row of a line's content: its text, an optional suffix written directly after it,
// and tags shown after it.
struct LineText {
  ColouredText main;
  std::optional<ColouredText> suffix;
  std::vector<ColouredText> tags;
};

struct DisplayLine {
  std::string label;
  std::vector<LineText> texts;  // none: the line is blank
  int card = 1;                 // the panel's first or second card
};

std::vector<DisplayLine> build_display_lines(const Facts& facts);

}  // namespace app::report
