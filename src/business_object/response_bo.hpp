#pragma once
// Success envelopes around reply records (the envelope itself: general/response_envelope.hpp).
#include <string_view>

#include "business_object/record_json.hpp"
#include "general/response_envelope.hpp"

namespace app::business_object {

// Success envelope around any reply value (record, list, text, boolean).
template <class T>
std::string success_response(const T& data, std::string_view result_message = "") {
  return general::encode_response(record::to_json(data), 200, result_message);
}

}  // namespace app::business_object
