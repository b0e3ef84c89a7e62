/*
 * Assembles the Content-Security-Policy text in one pass: outside sources are first gathered into
 * one list, which then goes into the image, media and connection directives. Scripts and styles
 * get no outside source.
 */
#include "shell/content_policy.hpp"

#include "shell/app_identity.hpp"
#include "shell/url_allowlist.hpp"

namespace app::shell {
namespace {
// The loopback audio server (start_server) that the sound player reaches.
constexpr std::string_view kAudioServer = "http://127.0.0.1:3031";
}  // namespace

std::string content_security_policy(const std::vector<std::string>& allowed_sources, std::string_view oss_bucket_url) {
  std::string remote;
  // The leading space lets the list follow another source directly, and an empty list adds
  // nothing.
  for (const auto& s : allowed_sources) remote += " " + s;
  if (auto oss = parse_web_url(oss_bucket_url)) {
    std::string origin = oss->scheme + "://" + oss->host;
    // Only a port that is not the scheme's default is written: https on 443 gives no suffix, https
    // on 8443 gives ":8443".
    if (oss->port != (oss->scheme == "https" ? 443 : 80)) origin += ":" + std::to_string(oss->port);
    remote += " " + origin;
  }
  const std::string self = "'self' " + std::string(kPageOrigin);
  return "default-src " + self + "; script-src " + self + "; style-src " + self + " 'unsafe-inline'; img-src " + self +
         " data: blob:" + remote + "; media-src " + self + " blob: mediastream: " + std::string(kAudioServer) + remote +
         "; connect-src " + self + " data: blob: " + std::string(kAudioServer) + remote + "; font-src " + self +
         " data:; worker-src " + self + " blob:; frame-src " + self + "; object-src 'none'; base-uri " + self +
         "; form-action 'none'";
}

}  // namespace app::shell
