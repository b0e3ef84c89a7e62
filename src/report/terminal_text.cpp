#include "report/terminal_text.hpp"

#include <algorithm>

#include "general/safe_text.hpp"
#include "report/display_values.hpp"

namespace app::report {
namespace {

constexpr std::string_view kGap = "  ";

// The machine's own texts (a serial number, a device name) may hold control characters: they
// are shown escaped, so that only the colours below reach the terminal as escape sequences.
std::string paint(const ColouredText& part, bool colour) {
  const std::string text = general::safe_text(part.text);
  if (!colour || part.colour == Colour::Plain) return text;
  const char* code = part.colour == Colour::Success ? "32" : part.colour == Colour::Warning ? "33" : "31";
  return "\x1b[" + std::string(code) + "m" + text + "\x1b[0m";
}

std::string row_text(const LineText& row, bool colour) {
  std::string out = paint(row.main, colour);
  if (row.suffix) out += paint(*row.suffix, colour);
  for (const auto& tag : row.tags) out += " " + paint({"[" + tag.text + "]", tag.colour}, colour);
  return out;
}

}  // namespace

std::string terminal_text(const std::vector<DisplayLine>& lines, bool colour) {
  std::size_t width = 0;
  for (const auto& line : lines) width = std::max(width, display_width(line.label));
  const std::string indent(width + kGap.size(), ' ');

  std::string out;
  int card = lines.empty() ? 1 : lines.front().card;
  for (const auto& line : lines) {
    if (line.card != card) {
      out += '\n';
      card = line.card;
    }
    out += std::string(width - display_width(line.label), ' ') + line.label;
    if (line.texts.empty()) {
      out += '\n';
      continue;
    }
    for (std::size_t i = 0; i < line.texts.size(); ++i)
      out += (i == 0 ? std::string(kGap) : indent) + row_text(line.texts[i], colour) + '\n';
  }
  return out;
}

}  // namespace app::report
