/*
 * Decides whether a URL may be reached by reducing both sides to comparable parts. Patterns are
 * split once, in the constructor, into scheme, host, port and path; each URL goes through
 * parse_web_url, which lowers the case of scheme and host, fills in the port and resolves the
 * path. check() chains that parsing with allows(), which compares the parts pattern by pattern,
 * while csp_sources() writes the same patterns out as origins. After construction the pattern list
 * is only read.
 */
#include "shell/url_allowlist.hpp"
#include "general/safe_text.hpp"
#include "general/text.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace app::shell {
namespace {

using general::lower;

struct CurlUrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Copies the part out and frees libcurl's buffer, which the caller of curl_url_get owns. An absent
// part and a failed read both come back as nullopt, so callers choose the fallback.
std::optional<std::string> url_part(CURLU* handle, CURLUPart part, unsigned flags = 0) {
  char* value = nullptr;
  if (curl_url_get(handle, part, &value, flags) != CURLUE_OK || !value) return std::nullopt;
  std::string out(value);
  curl_free(value);
  return out;
}

// Anything but "https" gets 80, so callers first make sure the scheme is http or https.
int default_port(std::string_view scheme) { return scheme == "https" ? 443 : 80; }

// The cast matters: std::isalnum is undefined for a negative char, which a byte above 127 can be.
bool is_unreserved(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Escapes that name an unreserved character or a separator, decoded; "\\" as "/".
std::string decode_path_characters(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    // An escape needs two characters after the "%"; a cut-off one such as "%2" at the end is
    // copied unchanged.
    if (c == '%' && i + 2 < path.size()) {
      const int high = general::hex_value(path[i + 1]), low = general::hex_value(path[i + 2]);
      const char decoded = static_cast<char>(high * 16 + low);
      // "%2e" gives 2 * 16 + 14 = 46, a ".", and is decoded; "%20" gives a space and stays
      // escaped. The result is not scanned again, so "%252e" stays as it is.
      if (high >= 0 && low >= 0 && (is_unreserved(decoded) || decoded == '/' || decoded == '\\')) {
        c = decoded;
        i += 2;
      }
    }
    out.push_back(c == '\\' ? '/' : c);
  }
  return out;
}

}  // namespace

std::string normalized_path(std::string_view path) {
  // Decoding comes before splitting, so that an escaped "/" or ".." takes part in it. The segments
  // are views into this string, which must outlive them.
  const std::string decoded = decode_path_characters(path);
  std::vector<std::string_view> segments;
  std::string_view rest(decoded);
  if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  bool ends_in_folder = false;
  for (;;) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    ends_in_folder = segment == "." || segment == "..";
    if (segment == "..") {
      // A ".." at the root has nothing to remove and is dropped: "/../a" becomes "/a".
      if (!segments.empty()) segments.pop_back();
    } else if (segment != ".") {
      // Empty segments are kept, so "/a//b" and the final slash of "/a/" survive.
      segments.push_back(segment);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::string out;
  for (const auto& segment : segments) out += "/" + std::string(segment);
  // A path ending in "." or ".." names a folder: "/a/b/.." leaves the segment "a" and becomes
  // "/a/". An empty result becomes "/".
  if (out.empty() || ends_in_folder) out += "/";
  return out;
}

Result<ParsedUrl, std::string> parse_web_url(std::string_view url) {
  const std::string shown = "url `" + general::refused_value(url) + "` ";
  // The explicit length 5 keeps the leading NUL in the set. A NUL must be refused here because
  // c_str() below would end the text at it.
  if (url.find_first_of(std::string_view("\0\r\n\t ", 5)) != std::string_view::npos)
    return Err{shown + "contains white space or control characters"};
  std::unique_ptr<CURLU, CurlUrlDeleter> handle(curl_url());
  if (!handle) return Err{std::string("out of memory")};
  const std::string text(url);
  // With no flags libcurl does not guess a scheme, so "example.com/x" fails here.
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return Err{shown + "is not a valid URL"};

  ParsedUrl parsed;
  parsed.scheme = lower(url_part(handle.get(), CURLUPART_SCHEME).value_or(""));
  if (parsed.scheme != "http" && parsed.scheme != "https") return Err{shown + "is not an http or https address"};
  if (url_part(handle.get(), CURLUPART_USER) || url_part(handle.get(), CURLUPART_PASSWORD) ||
      url_part(handle.get(), CURLUPART_OPTIONS))
    return Err{shown + "carries user information"};
  parsed.host = lower(url_part(handle.get(), CURLUPART_HOST).value_or(""));
  if (parsed.host.empty() || parsed.host.find('%') != std::string::npos) return Err{shown + "has no usable host"};
  // "example.com." and "example.com" name the same host; without the dot, both match the same
  // pattern.
  if (parsed.host.back() == '.') parsed.host.pop_back();
  // CURLU_DEFAULT_PORT makes libcurl report the scheme's port when the URL has none.
  const auto port = url_part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  try {
    parsed.port = port ? std::stoi(*port) : default_port(parsed.scheme);
  } catch (const std::exception&) {
    return Err{shown + "has an invalid port"};
  }
  parsed.path = normalized_path(url_part(handle.get(), CURLUPART_PATH).value_or("/"));
  // Read from the handle, so the changes made above to host and path serve comparison only.
  parsed.normalized = url_part(handle.get(), CURLUPART_URL).value_or(text);
  return parsed;
}

std::optional<UrlAllowlist::Pattern> UrlAllowlist::parse_pattern(std::string_view text) {
  Pattern p;
  p.source = std::string(text);
  const auto sep = text.find("://");
  if (sep == std::string_view::npos) return std::nullopt;
  p.scheme = lower(text.substr(0, sep));
  if (p.scheme != "http" && p.scheme != "https") return std::nullopt;
  auto rest = text.substr(sep + 3);
  const auto slash = rest.find('/');
  auto authority = rest.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? std::string_view("/*") : rest.substr(slash);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  // The port follows the host's last ":", or, for an IPv6 literal ("[::1]:8080"), the "]".
  std::string_view::size_type colon = std::string_view::npos;
  if (authority.front() == '[') {
    const auto close = authority.find(']');
    // Refuses an unclosed bracket and the empty literal "[]".
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return std::nullopt;
      colon = close + 1;
    }
  } else {
    colon = authority.rfind(':');
  }
  if (colon != std::string_view::npos) {
    const auto port = authority.substr(colon + 1);
    authority = authority.substr(0, colon);
    // Recorded apart from the port value, because csp_sources() must tell a written port from a
    // default one. For "*" the port stays nullopt, which allows() takes as any.
    p.port_given = true;
    if (port != "*") {
      // At most five digits, so std::stoi cannot overflow.
      if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return std::nullopt;
      p.port = std::stoi(std::string(port));
    }
  } else {
    p.port = default_port(p.scheme);
  }
  p.host = lower(authority);
  if (p.host.front() == '[' && (p.host.find('*') != std::string::npos ||
                                p.host.find_first_not_of("0123456789abcdef:.[]") != std::string::npos))
    return std::nullopt;
  // A "*" may be the whole host or its first label: "*.example.com" passes, "a*.com" and "*.*.com"
  // do not.
  if (p.host.empty() || (p.host.find('*') != std::string::npos && p.host != "*" &&
                         (p.host.rfind("*.", 0) != 0 || p.host.find('*', 1) != std::string::npos)))
    return std::nullopt;
  p.path_wildcard = !path.empty() && path.back() == '*';
  p.path_prefix = std::string(p.path_wildcard ? path.substr(0, path.size() - 1) : path);
  if (p.path_prefix.find('*') != std::string::npos) return std::nullopt;
  return p;
}

UrlAllowlist::UrlAllowlist(const std::vector<std::string>& patterns, std::vector<std::string>* invalid) {
  for (const auto& text : patterns) {
    if (auto p = parse_pattern(text)) patterns_.push_back(std::move(*p));
    else if (invalid) invalid->push_back(text);
  }
}

bool UrlAllowlist::host_matches(const Pattern& p, std::string_view host) {
  if (p.host == "*") return true;
  if (p.host.starts_with("*.")) {
    const std::string_view suffix = std::string_view(p.host).substr(1);  // ".example.com"
    // The suffix keeps its dot, so "a.example.com" matches while "notexample.com" and
    // "example.com" itself do not.
    return host.size() > suffix.size() && host.substr(host.size() - suffix.size()) == suffix;
  }
  return host == p.host;
}

// One matching pattern is enough, and an empty list allows nothing. Query and fragment take no
// part.
bool UrlAllowlist::allows(const ParsedUrl& url) const {
  return std::any_of(patterns_.begin(), patterns_.end(), [&](const Pattern& p) {
    if (p.scheme != url.scheme || !host_matches(p, url.host)) return false;
    if (p.port && *p.port != url.port) return false;
    return p.path_wildcard ? url.path.starts_with(p.path_prefix) : url.path == p.path_prefix;
  });
}

Result<ParsedUrl, std::string> UrlAllowlist::check(std::string_view url) const {
  auto parsed = parse_web_url(url);
  if (!parsed) return parsed;
  if (!allows(*parsed)) return Err{"url `" + general::refused_value(url) + "` is not allowed"};
  return parsed;
}

std::vector<std::string> UrlAllowlist::csp_sources() const {
  std::vector<std::string> out;
  for (const auto& p : patterns_) {
    std::string source = p.scheme + "://" + p.host;
    if (p.port_given) source += ":" + (p.port ? std::to_string(*p.port) : std::string("*"));
    // Paths are left out, so patterns differing only in path give one source, at the place of the
    // first.
    if (std::find(out.begin(), out.end(), source) == out.end()) out.push_back(source);
  }
  return out;
}

}  // namespace app::shell
