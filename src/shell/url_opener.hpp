#pragma once
// Opens a web address in the default browser: http and https only, handed to the
// desktop's opener (`xdg-open`, found on PATH) as one argument, never through a shell.
#include <string>
#include <string_view>

#include "general/result.hpp"

namespace app::shell {

Result<Unit, std::string> open_url(std::string_view url);

}  // namespace app::shell
