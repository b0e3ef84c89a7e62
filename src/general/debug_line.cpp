#include "general/debug_line.hpp"

#include <vector>

#include "general/debug_text.hpp"

namespace app::general {
namespace {

std::string_view trim_indent(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return line;
}

bool closes(std::string_view line) {
  return !line.empty() && (line.front() == '}' || line.front() == ')' || line.front() == ']');
}

}  // namespace

std::string one_line(std::string_view detailed) {
  // Quoted texts in a detailed form never hold a raw line feed, so every line feed is
  // layout: the line before it ends in an opening bracket or a separating comma.
  std::string out;
  out.reserve(detailed.size());
  std::size_t start = 0;
  while (start <= detailed.size()) {
    const std::size_t end = std::min(detailed.find('\n', start), detailed.size());
    const std::string_view line = trim_indent(detailed.substr(start, end - start));
    if (closes(line) && !out.empty() && out.back() == ',') {
      out.pop_back();
      if (line.front() == '}') out += ' ';
    } else if (!out.empty()) {
      const char last = out.back();
      if (last == '{' || last == ',') out += ' ';
    }
    out += line;
    start = end + 1;
  }
  return out;
}

std::string result_line(const VResult<std::string>& result) {
  if (result) return "Ok(" + quoted(*result) + ")";
  return "Err(" + error_line(result.error()) + ")";
}

}  // namespace app::general
