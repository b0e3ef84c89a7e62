/*
 * Answers requests for the page scheme out of the registered GResource data. Registration gives
 * WebKit one heap-allocated PageServer with the policy and the bytes handler, and on_request gets
 * it back with each request. It checks the URL first, then the method, and only then resolves the
 * path to an asset. The replies built here go through respond and so share one set of headers,
 * while a POST for bytes is left to the handler to finish.
 */
#include "shell/gtk/page_scheme.hpp"

#include <cstring>
#include <string_view>

#include "general/log.hpp"
#include "shell/app_identity.hpp"
#include "shell/asset_route.hpp"
#include "shell/gtk/bridge_script.hpp"
#include "general/mime_types.hpp"

namespace app::shell::gtk {
namespace {

constexpr std::string_view kModule = "app::shell::pages";

struct PageServer {
  std::string csp;
  BytesRequestHandler bytes;
};

// Returns a new reference that the caller must release, or null when the resource does not exist.
GBytes* lookup(std::string_view asset) {
  const std::string path = std::string(kEmbeddedRoot) + std::string(asset);
  return g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
}

// Existence test handed to resolve_asset; it asks only for the entry's info, so there is no GBytes
// to release.
bool has_asset(std::string_view asset) {
  const std::string path = std::string(kEmbeddedRoot) + std::string(asset);
  gsize size = 0;
  guint32 flags = 0;
  return g_resources_get_info(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &size, &flags, nullptr);
}

// Borrows `body`: the stream takes its own reference, so the caller still releases the one it
// holds.
void respond(WebKitURISchemeRequest* request, const PageServer& server, int status, const char* reason,
             const std::string& content_type, GBytes* body) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  webkit_uri_scheme_response_set_status(response, status, reason);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  // The header list replaces WebKit's own: it must name the content type too.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", server.csp.c_str());
  // Holds the browser to the declared type, so a wrong Content-Type is not mended by sniffing.
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-cache");
  // The response takes over the headers, which is why they are not released below with the
  // response and the stream.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void respond_text(WebKitURISchemeRequest* request, const PageServer& server, int status, const char* reason) {
  GBytes* body = g_bytes_new(reason, std::strlen(reason));
  respond(request, server, status, reason, "text/plain; charset=utf-8", body);
  g_bytes_unref(body);
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto& server = *static_cast<PageServer*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  // WebKit passes on every URL of the scheme, whatever its host; a refused one ends as a load
  // error, without a status or headers.
  if (!uri || !is_app_url(uri)) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "unknown origin");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  // Must stay ahead of the method check, which answers other POSTs with 405; a bytes POST gets
  // that answer too when no handler was given.
  if (method && std::strcmp(method, "POST") == 0 && path && path == kBytesPath && server.bytes) {
    server.bytes(request);
    return;
  }
  // A null method passes this check and is served like GET.
  if (method && std::strcmp(method, "GET") != 0 && std::strcmp(method, "HEAD") != 0) {
    respond_text(request, server, 405, "Method Not Allowed");
    return;
  }
  const auto asset = resolve_asset(path ? path : "/", has_asset);
  GBytes* body = asset ? lookup(*asset) : nullptr;
  if (!body) {
    log::warn(kModule, std::string("no embedded page for ") + uri);
    respond_text(request, server, 404, "Not Found");
    return;
  }
  respond(request, server, 200, "OK", general::page_content_type_for(*asset), body);
  g_bytes_unref(body);
}

}  // namespace

void register_page_scheme(WebKitWebContext* context, std::string content_security_policy,
                          BytesRequestHandler bytes_handler) {
  auto* server = new PageServer{std::move(content_security_policy), std::move(bytes_handler)};  // lives as long as the context
  const std::string scheme(kPageScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_request, server,
                                         [](gpointer p) { delete static_cast<PageServer*>(p); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Secure keeps WebKit from treating the pages as mixed content; CORS-enabled lets cross-origin
  // requests use the scheme at all.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace app::shell::gtk
