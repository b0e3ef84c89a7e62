#include "general/secret_mask.hpp"

#include <re2/re2.h>

#include <vector>

#include "general/text.hpp"

namespace app::general {
namespace {

constexpr std::string_view kMask = "****";

// The text with every %XX escape decoded, and for each decoded byte the place in the
// original text where it starts (one more entry: the original's end).
struct DecodedText {
  std::string text;
  std::vector<std::size_t> origin;
};

DecodedText percent_decoded(std::string_view text) {
  DecodedText decoded;
  decoded.text.reserve(text.size());
  decoded.origin.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    decoded.origin.push_back(i);
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]), low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded.text.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    decoded.text.push_back(text[i]);
  }
  decoded.origin.push_back(text.size());
  return decoded;
}

// Webhook tokens are found in the decoded text ("/%68ook/<token>" is "/hook/<token>" to the
// server) and masked where they stand in the original.
std::string mask_webhook_tokens(std::string_view text) {
  static const RE2 token(R"((?i)/hook/([^/?#\s"'\\`]+))");
  const bool encoded = text.find('%') != std::string_view::npos;
  const DecodedText decoded = encoded ? percent_decoded(text) : DecodedText{};
  const std::string_view searched = encoded ? std::string_view(decoded.text) : text;
  const auto original = [&](std::size_t at) { return encoded ? decoded.origin[at] : at; };
  std::string masked;
  std::size_t copied = 0;  // in the original
  re2::StringPiece rest(searched.data(), searched.size());
  re2::StringPiece value;
  while (RE2::FindAndConsume(&rest, token, &value)) {
    const auto from = static_cast<std::size_t>(value.data() - searched.data());
    masked.append(text.substr(copied, original(from) - copied));
    masked.append(kMask);
    copied = original(from + value.size());
  }
  masked.append(text.substr(copied));
  return masked;
}

}  // namespace

std::string mask_secrets(std::string_view text) {
  static const RE2 user_information(R"(([A-Za-z][A-Za-z0-9+.\-]*://)[^/?#\s"'\\`@]*@)");
  // "accessKeyId":"…", also inside a JSON text quoted once more (\"policy\":\"…\").
  static const RE2 credential_member(
      R"((?i)(\\?"(?:OSS)?(?:accessKeyId|policy|signature|securityToken)\\?"\s*:\s*\\?")[^"\\]+)");
  static const RE2 credential_parameter(
      R"((?i)([?&](?:OSSAccessKeyId|accessKeyId|policy|signature|security-token)=)[^&#\s"'\\]+)");
  std::string masked = mask_webhook_tokens(text);
  RE2::GlobalReplace(&masked, user_information, R"(\1****@)");
  RE2::GlobalReplace(&masked, credential_member, R"(\1****)");
  RE2::GlobalReplace(&masked, credential_parameter, R"(\1****)");
  return masked;
}

}  // namespace app::general
