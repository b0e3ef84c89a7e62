/*
 * Encodes a failure as an envelope without data; the message is logged before the default text
 * replaces it, so an empty one is logged empty.
 */
#include "general/res_error.hpp"

#include "general/log.hpp"
#include "general/response_envelope.hpp"

namespace app::general {

std::string ResError::error(std::int32_t code, std::string message) {
  if (code != 200) log::error("app::general::res_error", message);
  if (message.empty()) message = "信息读取失败";
  return encode_response(nullptr, code, message);
}

}  // namespace app::general
