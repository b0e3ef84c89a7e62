#pragma once
// Every fact reply and its time as one JSON object:
//   {"totalMs": 41.2, "replies": {"get_os_info": {"timeMs": 12.5, "reply": {envelope}}, ...}}
// A reply that is not JSON is kept as text; a refused call carries "rejection" instead.
#include <nlohmann/json.hpp>
#include <vector>

#include "report/fact_replies.hpp"

namespace app::report {

nlohmann::ordered_json report_json(const std::vector<FactReply>& replies, double total_ms);

}  // namespace app::report
