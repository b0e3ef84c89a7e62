/*
 * Parses the built-in JSON text on the first call and hands every caller the same read-only
 * object, with the full document kept beside the extracted fields.
 */
#include "general/deployment.hpp"

namespace app::general {

const Deployment& deployment() {
  static const Deployment parsed = [] {
    Deployment d;
    d.raw = nlohmann::json::parse(deployment_json_text());
    // A missing key gives an empty text, but a value that is not a string throws.
    d.name = d.raw.value("name", "");
    d.crash_report_dsn = d.raw.value("crashReportDsn", "");
    d.oss_bucket_url = d.raw.value("ossBucketUrl", "");
    if (auto it = d.raw.find("httpTimeoutSeconds"); it != d.raw.end() && it->is_number() && it->get<double>() > 0)
      d.http_timeout_seconds = it->get<double>();
    // Entries that are not strings are skipped.
    if (auto it = d.raw.find("allowedUrlPatterns"); it != d.raw.end() && it->is_array())
      for (const auto& p : *it)
        if (p.is_string()) d.allowed_url_patterns.push_back(p.get<std::string>());
    return d;
  }();
  return parsed;
}

}  // namespace app::general
