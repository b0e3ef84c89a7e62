#pragma once
// The reply envelope of every command (but set_log) and of the usb_data event:
// {"data":...,"code":...,"resultMessage":"..."} as compact JSON, keys in this order.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace app::general {

// Encodes the envelope; nullopt when encoding fails (text that is not UTF-8).
std::optional<std::string> try_encode_response(const nlohmann::ordered_json& data, std::int32_t code,
                                               std::string_view result_message);

// Encodes the envelope; the empty text when encoding fails.
std::string encode_response(const nlohmann::ordered_json& data, std::int32_t code, std::string_view result_message);

}  // namespace app::general
