#pragma once
// Masks what must not reach the log (which the feedback flow uploads): the token of a
// chat-bot webhook ("/hook/<token>", also when the path is percent-encoded: the path is
// matched in its decoded form), the user information of a URL
// ("https://user:password@host"), and the signed upload credential of object storage
// (the accessKeyId, policy and signature of a post policy, as JSON members or as URL query
// parameters). The same masking as the pages' own log lines.
#include <string>
#include <string_view>

namespace app::general {

std::string mask_secrets(std::string_view text);

}  // namespace app::general
