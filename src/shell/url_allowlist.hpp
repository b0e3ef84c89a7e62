#pragma once
// The outgoing addresses a page may reach through the shell's HTTP client. A pattern is
// "scheme://host[:port]/path": host "*" is any host, "*.example.com" any host below
// example.com; port "*" is any port, no port the scheme's default; a path ending in "*"
// matches every path with that beginning. URLs are read with libcurl's own parser, the
// same one that later opens the connection, so both agree on the host.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "general/result.hpp"

namespace app::shell {

struct ParsedUrl {
  std::string scheme;  // lower case
  std::string host;    // lower case, IPv6 in brackets
  int port = 0;        // explicit or the scheme's default
  std::string path;    // starts with "/"; normalised (see normalized_path)
  std::string normalized;  // the whole URL as libcurl writes it back
};

// The path as a server resolves it, for comparing with a pattern's path: escapes of
// unreserved characters, of "/" and of "\\" decoded, "\\" read as "/", and the "." and ".."
// segments removed ("/api/%2e%2e/admin" is "/admin"). Other escapes stay as they are.
std::string normalized_path(std::string_view path);

// Absolute http(s) URL without user information, or why not.
Result<ParsedUrl, std::string> parse_web_url(std::string_view url);

class UrlAllowlist {
 public:
  // Malformed patterns are dropped; `invalid` receives them for a log line.
  explicit UrlAllowlist(const std::vector<std::string>& patterns, std::vector<std::string>* invalid = nullptr);

  bool allows(const ParsedUrl& url) const;
  // Parses and checks; the error says why the URL is refused.
  Result<ParsedUrl, std::string> check(std::string_view url) const;

  // The origins of the patterns in Content-Security-Policy source form ("https://*.example.com").
  std::vector<std::string> csp_sources() const;

 private:
  struct Pattern {
    std::string scheme;
    std::string host;          // "*", "*.suffix" or exact
    std::optional<int> port;   // nullopt = any
    bool port_given = false;
    std::string path_prefix;   // path before a trailing "*"
    bool path_wildcard = false;
    std::string source;        // for the CSP
  };
  static std::optional<Pattern> parse_pattern(std::string_view text);
  static bool host_matches(const Pattern& p, std::string_view host);

  std::vector<Pattern> patterns_;
};

}  // namespace app::shell
