/*
 * Picks two timing values out of the profiler's XML by plain string search, so it works without
 * building a node tree. Each key is searched for from the start of the document, independently of
 * the other.
 */
#include "mac/utils/profiler_times.hpp"

#include "general/decimal_text.hpp"

namespace app::mac::utils {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// The number in "<key>NAME</key> <real>VALUE</real>" (or <integer>), first occurrence.
std::optional<double> number_after_key(std::string_view document, std::string_view name) {
  const std::string key = "<key>" + std::string(name) + "</key>";
  const auto at = document.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = document.substr(at + key.size());
  const auto start = rest.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return std::nullopt;
  rest = rest.substr(start);
  // The value element must follow the key with only blanks between. "<key>_SPResponseTime</key>
  // <real>0.5</real>" gives the text "0.5" to parse; a <string> there matches neither name and
  // gives nothing.
  for (const std::string_view element : {std::string_view("real"), std::string_view("integer")}) {
    const std::string open = "<" + std::string(element) + ">";
    const std::string close = "</" + std::string(element) + ">";
    if (!rest.starts_with(open)) continue;
    rest = rest.substr(open.size());
    const auto end = rest.find(close);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view text = rest.substr(0, end);
    return general::parse_double(text);
  }
  return std::nullopt;
}

}  // namespace

ProfilerTimes read_profiler_times(std::string_view data_type, std::string_view document) {
  return {std::string(data_type), number_after_key(document, "_SPCompletionInterval"),
          number_after_key(document, "_SPResponseTime")};
}

}  // namespace app::mac::utils
