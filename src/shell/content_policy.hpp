#pragma once
// The Content-Security-Policy of the embedded pages: the app's own origin, the allowed
// HTTP patterns, the object-storage host and the loopback audio server; nothing else.
#include <string>
#include <string_view>
#include <vector>

namespace app::shell {

std::string content_security_policy(const std::vector<std::string>& allowed_sources, std::string_view oss_bucket_url);

}  // namespace app::shell
