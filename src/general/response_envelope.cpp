/*
 * Assembles the reply as a JSON object and dumps it to text, turning a JSON exception into an
 * absent value, which the plain form turns into empty text.
 */
#include "general/response_envelope.hpp"

namespace app::general {

std::optional<std::string> try_encode_response(const nlohmann::ordered_json& data, std::int32_t code,
                                               std::string_view result_message) {
  std::string out;
  out.reserve(128);
  try {
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    // An ordered object keeps insertion order, so the order of these assignments is the key order
    // of the reply.
    envelope["data"] = data;
    envelope["code"] = code;
    envelope["resultMessage"] = std::string(result_message);
    // Strict makes dump throw on invalid UTF-8 instead of altering the text; -1 means no line
    // breaks.
    out = envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return out;
}

std::string encode_response(const nlohmann::ordered_json& data, std::int32_t code, std::string_view result_message) {
  return try_encode_response(data, code, result_message).value_or(std::string());
}

}  // namespace app::general
