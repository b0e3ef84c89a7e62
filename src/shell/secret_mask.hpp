#pragma once
// Masks what must not reach the log (which the feedback flow uploads) in a text that may
// quote an address: the token of a chat-bot webhook ("/hook/<token>") and the user
// information of a URL ("https://user:password@host"). The same masking as the pages'.
#include <string>
#include <string_view>

namespace app::shell {

std::string mask_url_secrets(std::string_view text);

}  // namespace app::shell
