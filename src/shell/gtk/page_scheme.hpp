#pragma once
// Serves the embedded pages from memory under kelvra://app/ (GResource "/kelvra/web").
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace app::shell::gtk {

inline constexpr const char* kEmbeddedRoot = "/kelvra/web";

// Answers a POST to the bridge's bytes path (kBytesPath); it must finish the request.
using BytesRequestHandler = std::function<void(WebKitURISchemeRequest* request)>;

// Registers the scheme on the context; every page response carries `content_security_policy`.
// Pages are answered to GET and HEAD only; a POST to kBytesPath goes to `bytes_handler`.
void register_page_scheme(WebKitWebContext* context, std::string content_security_policy,
                          BytesRequestHandler bytes_handler);

}  // namespace app::shell::gtk
