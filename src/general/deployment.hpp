#pragma once
// Deployment settings compiled into the program (config/deployment.<name>.json).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app::general {

const char* deployment_json_text();

struct Deployment {
  std::string name;
  std::string crash_report_dsn;
  std::vector<std::string> allowed_url_patterns;
  std::string oss_bucket_url;
  // The longest wait for one page HTTP request ("httpTimeoutSeconds"; 30 when missing).
  double http_timeout_seconds = 30;
  nlohmann::json raw;  // every key, for the pages
};

// Parsed once; the text is known to be valid JSON at build time.
const Deployment& deployment();

}  // namespace app::general
