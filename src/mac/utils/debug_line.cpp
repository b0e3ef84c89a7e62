#include "mac/utils/debug_line.hpp"

namespace app::mac::utils {
namespace {

// Folds the multi-line debug form: "(\n    x,\n)" -> "(x)", "{\n    a: 1,\n}" -> "{ a: 1 }",
// and line breaks between entries -> ", ". Quoted texts never hold a raw line feed.
std::string fold(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') {
      out += text[i];
      continue;
    }
    std::size_t next = i + 1;
    while (next < text.size() && text[next] == ' ') ++next;
    const char closer = next < text.size() ? text[next] : '\0';
    const bool after_comma = !out.empty() && out.back() == ',';
    if (after_comma) out.pop_back();
    if (closer == ')' || closer == ']') {
      // nothing between the last entry and the closer
    } else if (closer == '}') {
      out += ' ';
    } else if (after_comma) {
      out += ", ";
    } else if (!out.empty() && out.back() == '{') {
      out += ' ';
    }
    i = next - 1;
  }
  return out;
}

}  // namespace

std::string one_line_debug(const general::VornError& error) { return fold(error.debug()); }

}  // namespace app::mac::utils
