#include "shell/page_http.hpp"
#include "general/safe_text.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "general/text.hpp"
#include "shell/base64.hpp"

namespace app::shell {
namespace {

constexpr std::size_t kMaxResponseBytes = 64u << 20;

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct Exchange {
  HttpResponse response;
  bool too_large = false;
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const size_t n = size * count;
  if (exchange->response.body.size() + n > kMaxResponseBytes) {
    exchange->too_large = true;
    return 0;
  }
  exchange->response.body.append(data, n);
  return n;
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    exchange->response.headers.clear();  // a new response (100 Continue) starts over
    return n;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  std::string name = general::lower(line.substr(0, colon));
  auto value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
  exchange->response.headers.emplace_back(std::move(name), std::string(value));
  return n;
}

bool is_token(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
  });
}

bool has_line_break(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

Result<std::vector<std::pair<std::string, std::string>>, std::string> string_pairs(const nlohmann::json& j,
                                                                                   std::string_view what) {
  std::vector<std::pair<std::string, std::string>> out;
  if (j.is_null()) return out;
  if (!j.is_object()) return Err{std::string(what) + " must be an object"};
  for (const auto& [key, value] : j.items()) {
    if (value.is_string()) out.emplace_back(key, value.get<std::string>());
    else if (value.is_number() || value.is_boolean()) out.emplace_back(key, value.dump());
    else return Err{std::string(what) + " `" + general::refused_value(key) + "` must be a string"};
  }
  return out;
}

}  // namespace

Result<HttpRequest, std::string> http_request_from_json(const nlohmann::json& j) {
  if (!j.is_object()) return Err{std::string("http request must be an object")};
  HttpRequest r;
  if (!j.contains("url") || !j["url"].is_string()) return Err{std::string("http request needs a url")};
  r.url = j["url"].get<std::string>();
  if (j.contains("method") && !j["method"].is_null()) {
    if (!j["method"].is_string()) return Err{std::string("method must be a string")};
    r.method = j["method"].get<std::string>();
    std::transform(r.method.begin(), r.method.end(), r.method.begin(), [](unsigned char c) { return std::toupper(c); });
    if (!is_token(r.method)) return Err{std::string("method is not a valid token")};
  }
  auto headers = string_pairs(j.value("headers", nlohmann::json()), "header");
  if (!headers) return Err{headers.error()};
  for (const auto& [name, value] : *headers)
    if (!is_token(name) || has_line_break(value)) return Err{"header `" + general::refused_value(name) + "` is not valid"};
  r.headers = std::move(headers).value();
  auto query = string_pairs(j.value("query", nlohmann::json()), "query parameter");
  if (!query) return Err{query.error()};
  r.query = std::move(query).value();
  if (j.contains("bodyBase64") && j["bodyBase64"].is_string()) {
    auto bytes = base64_decode(j["bodyBase64"].get<std::string>());
    if (!bytes) return Err{std::string("bodyBase64 is not valid base64")};
    r.body = std::move(bytes);
  } else if (j.contains("body") && !j["body"].is_null()) {
    r.body = j["body"].is_string() ? j["body"].get<std::string>() : j["body"].dump();
  }
  if (j.contains("timeoutSeconds") && !j["timeoutSeconds"].is_null()) {
    if (!j["timeoutSeconds"].is_number()) return Err{std::string("timeoutSeconds must be a number")};
    r.timeout_seconds = j["timeoutSeconds"].get<double>();
    if (!std::isfinite(r.timeout_seconds) || r.timeout_seconds <= 0) return Err{std::string("timeoutSeconds must be positive")};
  }
  return r;
}

nlohmann::json http_response_to_json(const HttpResponse& response) {
  nlohmann::json headers = nlohmann::json::object();
  for (const auto& [name, value] : response.headers) {
    auto& slot = headers[name];
    slot = slot.is_string() ? slot.get<std::string>() + ", " + value : value;
  }
  return {{"status", response.status}, {"headers", headers}, {"body", response.body}};
}

Result<HttpResponse, std::string> perform_http_request(const UrlAllowlist& allowlist, const HttpRequest& request) {
  auto checked = allowlist.check(request.url);
  if (!checked) return Err{checked.error()};

  std::unique_ptr<CURLU, CurlDeleter> url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, checked->normalized.c_str(), 0) != CURLUE_OK)
    return Err{std::string("url could not be prepared")};
  for (const auto& [name, value] : request.query) {
    const std::string pair = name + "=" + value;
    if (curl_url_set(url.get(), CURLUPART_QUERY, pair.c_str(), CURLU_APPENDQUERY | CURLU_URLENCODE) != CURLUE_OK)
      return Err{"query parameter `" + general::refused_value(name) + "` could not be added"};
  }
  // The query must not change where the request goes.
  char* final_url = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &final_url, 0) != CURLUE_OK) return Err{std::string("url could not be prepared")};
  const std::string final_text(final_url);
  curl_free(final_url);
  auto rechecked = allowlist.check(final_text);
  if (!rechecked || rechecked->host != checked->host || rechecked->port != checked->port)
    return Err{"url `" + general::refused_value(request.url) + "` is not allowed"};

  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return Err{std::string("http client unavailable")};
  std::unique_ptr<curl_slist, CurlDeleter> header_list;
  for (const auto& [name, value] : request.headers) {
    const std::string line = name + ": " + value;
    curl_slist* appended = curl_slist_append(header_list.get(), line.c_str());
    if (!appended) return Err{std::string("out of memory")};
    header_list.release();
    header_list.reset(appended);
  }
  Exchange exchange;
  curl_easy_setopt(curl.get(), CURLOPT_CURLU, url.get());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  // At least 1 ms (0 would mean no limit to libcurl), at most a day.
  const double timeout_ms = std::clamp(request.timeout_seconds * 1000.0, 1.0, 86'400'000.0);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(std::llround(timeout_ms)));
  curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (request.method == "HEAD") curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
  if (request.body) {
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, request.body->data());
  }
  curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, header_list.get());
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &exchange);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &exchange);
  curl_easy_setopt(curl.get(), CURLOPT_ACCEPT_ENCODING, "");

  const CURLcode rc = curl_easy_perform(curl.get());
  if (exchange.too_large) return Err{std::string("response larger than 64 MiB")};
  if (rc != CURLE_OK) return Err{std::string("http request failed: ") + curl_easy_strerror(rc)};
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &exchange.response.status);
  return std::move(exchange.response);
}

}  // namespace app::shell
