#pragma once
// Outgoing HTTP on behalf of a page, through libcurl. The URL is checked against the
// allow-list before any connection is opened; redirects are not followed (a redirect
// could lead anywhere), and only http and https are ever spoken.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "general/result.hpp"
#include "shell/url_allowlist.hpp"

namespace app::shell {

struct HttpRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::pair<std::string, std::string>> query;
  std::optional<std::string> body;  // bytes
  double timeout_seconds = 30;
};

struct HttpResponse {
  long status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // names lower case
  std::string body;
};

// Reads the page's request object ({url, method, headers, query, body | bodyBase64, timeoutSeconds}).
Result<HttpRequest, std::string> http_request_from_json(const nlohmann::json& j);
nlohmann::json http_response_to_json(const HttpResponse& response);

// Blocks until the exchange ends; refused requests never reach the network.
Result<HttpResponse, std::string> perform_http_request(const UrlAllowlist& allowlist, const HttpRequest& request);

}  // namespace app::shell
