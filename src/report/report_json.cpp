/*
 * Gathers the replies into one insertion-ordered object, keeping each envelope whole, failed ones
 * included.
 */
#include "report/report_json.hpp"

#include <cmath>

namespace app::report {
namespace {

// Times in ms with one decimal: finer digits would only be noise.
double rounded_ms(double ms) { return std::round(ms * 10) / 10; }

}  // namespace

nlohmann::ordered_json report_json(const std::vector<FactReply>& replies, double total_ms) {
  nlohmann::ordered_json all = nlohmann::ordered_json::object();
  for (const auto& fact : replies) {
    // 12.46 ms is stored as round(124.6) / 10 = 12.5.
    nlohmann::ordered_json entry = {{"timeMs", rounded_ms(fact.ms)}};
    if (fact.reply) {
      auto parsed = nlohmann::ordered_json::parse(*fact.reply, nullptr, false);
      entry["reply"] = parsed.is_discarded() ? nlohmann::ordered_json(*fact.reply) : std::move(parsed);
    } else {
      // An entry with neither reply nor rejection still gets the key, with an empty text.
      entry["rejection"] = fact.rejection.value_or("");
    }
    // A repeated command overwrites its earlier entry.
    all[fact.command] = std::move(entry);
  }
  return {{"totalMs", rounded_ms(total_ms)}, {"replies", std::move(all)}};
}

}  // namespace app::report
