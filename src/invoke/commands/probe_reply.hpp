#pragma once
// The reply of a probe command: on success "<name>: response success" is logged and
// the data goes out in a code-200 envelope; on failure the code-500 envelope carries
// "<name>: " and the error's display text.
#include <string>
#include <string_view>

#include "business_object/response_bo.hpp"
#include "general/error.hpp"
#include "general/log.hpp"
#include "general/res_error.hpp"
#include "invoke/commands/commands.hpp"

namespace app::invoke::commands {

template <class T>
std::string probe_reply(std::string_view command, const general::VResult<T>& result) {
  if (result) {
    log::info(kModule, std::string(command) + ": response success");
    return business_object::success_response(*result);
  }
  return general::ResError::error(500, std::string(command) + ": " + result.error().display());
}

}  // namespace app::invoke::commands
