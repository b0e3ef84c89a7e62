#pragma once
// Binary data crosses the page bridge as base64 text.
#include <optional>
#include <string>
#include <string_view>

namespace app::shell {

std::string base64_encode(std::string_view bytes);
// nullopt when the text is not valid base64 (padding optional).
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace app::shell
