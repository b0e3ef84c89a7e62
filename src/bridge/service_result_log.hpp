#pragma once
// The "service result: " line every bridge writes with the dump of what its service returned.
#include <string>
#include <string_view>

#include "general/log.hpp"
#include "record/result_dump.hpp"

namespace app::bridge {

template <class T>
void log_service_result(std::string_view module, const general::VResult<T>& result) {
  log::info_dump(module, "service result: " + record::dump_result(result));
}

}  // namespace app::bridge
