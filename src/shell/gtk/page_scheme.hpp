#pragma once
// Serves the embedded pages from memory under kelvra://app/ (GResource "/kelvra/web").
#include <webkit2/webkit2.h>

#include <string>

namespace app::shell::gtk {

inline constexpr const char* kEmbeddedRoot = "/kelvra/web";

// Registers the scheme on the context; every response carries `content_security_policy`.
void register_page_scheme(WebKitWebContext* context, std::string content_security_policy);

}  // namespace app::shell::gtk
