#pragma once
// Error envelopes: {"data":null,"code":<code>,"resultMessage":<message>}.
#include <cstdint>
#include <string>

namespace app::general {

struct ResError {
  // Logs the message at Error level (unless code is 200), replaces an empty message
  // with "信息读取失败" and encodes the envelope.
  static std::string error(std::int32_t code, std::string message);
};

}  // namespace app::general
