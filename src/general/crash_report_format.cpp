/*
 * Does the text and JSON work for crash reports, without network access or shared state. A DSN is
 * split into the endpoint and key needed for sending. Stored meta text is read back into a
 * CrashMeta, which crash_event joins with the stack frames and log lines into one event.
 */
#include "general/crash_report_format.hpp"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "general/product_identity.hpp"

namespace app::general {
namespace {

// Frees the URL handle on each of the early returns in parse_crash_dsn.
struct CurlUrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Gives an empty optional for a part the URL does not have. The text is copied so that curl's
// buffer can be freed here.
std::optional<std::string> part(CURLU* u, CURLUPart which) {
  char* value = nullptr;
  if (curl_url_get(u, which, &value, 0) != CURLUE_OK || !value) return std::nullopt;
  std::string out(value);
  curl_free(value);
  return out;
}

std::string hex(std::uintptr_t v) {
  // The longest result, "0x" with 16 digits and the final zero, takes 19 bytes.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(v));
  return buffer;
}

}  // namespace

std::string CrashReportTarget::auth_header() const {
  // The header name is part of the text because curl takes whole header lines.
  return "X-Sentry-Auth: Sentry sentry_version=7, sentry_client=kelvra/" + std::string(kVersion) +
         ", sentry_key=" + public_key;
}

Result<CrashReportTarget, std::string> parse_crash_dsn(std::string_view dsn) {
  std::unique_ptr<CURLU, CurlUrlDeleter> u(curl_url());
  const std::string text(dsn);
  if (!u || curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return Err{std::string("DSN is not a URL")};
  const auto scheme = part(u.get(), CURLUPART_SCHEME).value_or("");
  if (scheme != "http" && scheme != "https") return Err{std::string("DSN must be http or https")};
  const auto key = part(u.get(), CURLUPART_USER);
  if (!key || key->empty()) return Err{std::string("DSN has no public key")};
  const auto host = part(u.get(), CURLUPART_HOST).value_or("");
  std::string path = part(u.get(), CURLUPART_PATH).value_or("");
  while (!path.empty() && path.back() == '/') path.pop_back();
  const auto slash = path.rfind('/');
  const std::string project = slash == std::string::npos ? "" : path.substr(slash + 1);
  if (host.empty() || project.empty()) return Err{std::string("DSN has no host or project")};
  std::string store = scheme + "://" + host;
  // No port in the DSN means none in the result, which leaves the scheme's default in force.
  if (const auto port = part(u.get(), CURLUPART_PORT)) store += ":" + *port;
  store += path.substr(0, slash) + "/api/" + project + "/store/";
  return CrashReportTarget{store, *key};
}

// Values must not contain line breaks, because parse_crash_meta reads one field per line.
std::string format_crash_meta(const CrashMeta& meta) {
  std::ostringstream out;
  out << "release=" << meta.release << "\nkind=" << meta.kind << "\ntime=" << meta.time << "\nimage_base=" << meta.image_base
      << "\nimage_end=" << meta.image_end << "\nmessage=" << meta.message << "\n";
  return out.str();
}

// Accepts the fields in whatever order they come; lines without '=' and unknown keys are skipped,
// and absent fields keep their defaults.
CrashMeta parse_crash_meta(std::string_view text) {
  CrashMeta meta;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Cut at the first '=', so "message=a=b" keeps "a=b" as its value.
    const auto key = line.substr(0, eq);
    const auto value = line.substr(eq + 1);
    // The try block covers a single line, so one bad number does not cost the fields after it.
    try {
      if (key == "release") meta.release = value;
      else if (key == "kind") meta.kind = value;
      else if (key == "message") meta.message = value;
      else if (key == "time") meta.time = std::stoll(value);
      else if (key == "image_base") meta.image_base = std::stoull(value);
      else if (key == "image_end") meta.image_end = std::stoull(value);
    } catch (const std::exception&) {
      // A damaged number leaves the default.
    }
  }
  return meta;
}

nlohmann::json crash_event(const CrashMeta& meta, const std::vector<CrashFrame>& frames,
                           const std::vector<std::string>& breadcrumbs, std::string_view event_id) {
  nlohmann::json stack = nlohmann::json::array();
  // The store format lists frames outermost first.
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    nlohmann::json frame{{"instruction_addr", hex(it->address)}};
    // The name is left out when unknown, and the address alone stands for the frame.
    if (!it->function.empty()) frame["function"] = it->function;
    stack.push_back(std::move(frame));
  }
  // The log lines carry no separate time here, so each one gets the time of the crash.
  nlohmann::json crumbs = nlohmann::json::array();
  for (const auto& line : breadcrumbs)
    crumbs.push_back({{"category", "log"}, {"message", line}, {"timestamp", meta.time}});
  return {{"event_id", std::string(event_id)},
          {"timestamp", meta.time},
          {"platform", "native"},
          {"level", "fatal"},
          {"release", meta.release},
          {"exception",
           {{"values",
             nlohmann::json::array({{{"type", meta.kind},
                                     {"value", meta.message},
                                     {"mechanism", {{"type", meta.kind == "terminate" ? "terminate" : "signalhandler"},
                                                    {"handled", false}}},
                                     {"stacktrace", {{"frames", stack}}}}})}}},
          {"breadcrumbs", {{"values", crumbs}}}};
}

}  // namespace app::general
