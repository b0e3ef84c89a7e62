#include <gtest/gtest.h>

#include "shell/content_policy.hpp"
#include "shell/url_allowlist.hpp"

using app::shell::UrlAllowlist;

namespace {

const std::vector<std::string> kPatterns = {"https://*.gateway.example.com/*", "https://*.aliyuncs.com/*",
                                            "https://open.feishu.cn/open-apis/bot/*", "http://127.0.0.1:*/*"};

struct Case {
  const char* url;
  bool allowed;
};

}  // namespace

TEST(UrlAllowlist, MatchesSchemeHostPortAndPath) {
  const UrlAllowlist allowlist(kPatterns);
  const Case cases[] = {
      {"https://api.gateway.example.com/opt-app-service/x?y=1", true},
      {"https://API.Gateway.Example.COM/x", true},
      {"https://a.b.gateway.example.com/", true},
      {"https://api.gateway.example.com./x", true},
      {"https://bucket.oss-cn-hangzhou.aliyuncs.com/", true},
      {"https://open.feishu.cn/open-apis/bot/v2/hook/abc", true},
      {"http://127.0.0.1:18080/feishu", true},
      {"http://127.0.0.1/", true},
      // the domain itself is not below it
      {"https://gateway.example.com/", false},
      // look-alikes: the allowed domain as a prefix or a bare suffix of another host
      {"https://api.gateway.example.com.evil.com/", false},
      {"https://evilgateway.example.com/", false},
      {"https://open.feishu.cn.evil.com/open-apis/bot/x", false},
      // user information before the real host
      {"https://api.gateway.example.com@evil.com/", false},
      {"https://api.gateway.example.com:443@evil.com/", false},
      {"https://user:pw@api.gateway.example.com/", false},
      {"https://evil.com#@api.gateway.example.com/", false},
      {"https://evil.com?@api.gateway.example.com/", false},
      // wrong scheme, port or path
      {"http://api.gateway.example.com/", false},
      {"https://api.gateway.example.com:8443/", false},
      {"ftp://api.gateway.example.com/", false},
      {"https://open.feishu.cn/other", false},
      {"http://localhost:18080/", false},
      {"http://127.0.0.2:18080/", false},
      // not URLs at all
      {"api.gateway.example.com/x", false},
      {"", false},
      {"https://api.gateway.example.com/ x", false},
      {"https://api.gateway.example.com/\r\nHost: evil", false},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<bool>(allowlist.check(c.url)), c.allowed) << c.url;
}

TEST(UrlAllowlist, RejectsMalformedPatternsAndAllowsNothingWithoutPatterns) {
  std::vector<std::string> invalid;
  const UrlAllowlist allowlist({"https://*evil.com/*", "https://a.*.com/*", "notaurl", "https://ok.example/*"}, &invalid);
  EXPECT_EQ(invalid, (std::vector<std::string>{"https://*evil.com/*", "https://a.*.com/*", "notaurl"}));
  EXPECT_FALSE(allowlist.check("https://xevil.com/"));
  EXPECT_TRUE(allowlist.check("https://ok.example/a"));
  EXPECT_FALSE(UrlAllowlist({}).check("https://ok.example/a"));
}

TEST(UrlAllowlist, ContentSecurityPolicyNamesOnlyTheAllowedOrigins) {
  const UrlAllowlist allowlist(kPatterns);
  EXPECT_EQ(allowlist.csp_sources(), (std::vector<std::string>{"https://*.gateway.example.com", "https://*.aliyuncs.com",
                                                               "https://open.feishu.cn", "http://127.0.0.1:*"}));
  const auto csp = app::shell::content_security_policy(allowlist.csp_sources(), "https://bucket.oss.example.net/prefix");
  EXPECT_NE(csp.find("connect-src 'self' kelvra://app data: blob: http://127.0.0.1:3031 https://*.gateway.example.com"),
            std::string::npos);
  EXPECT_NE(csp.find("https://bucket.oss.example.net"), std::string::npos);
  EXPECT_NE(csp.find("script-src 'self' kelvra://app;"), std::string::npos);
  EXPECT_EQ(csp.find(" *;"), std::string::npos);
  EXPECT_EQ(csp.find(" * "), std::string::npos);
}

TEST(UrlAllowlist, IPv6LiteralsWithAndWithoutAPort) {
  std::vector<std::string> invalid;
  const UrlAllowlist allowlist({"http://[::1]:*/*", "https://[fd00::A]/api/*", "http://[::1/*", "http://[::1]x/*",
                                "http://[*]:80/*", "http://[]/*"},
                               &invalid);
  EXPECT_EQ(invalid, (std::vector<std::string>{"http://[::1/*", "http://[::1]x/*", "http://[*]:80/*", "http://[]/*"}));
  const Case cases[] = {
      {"http://[::1]:18080/x", true},
      {"http://[::1]/", true},
      {"https://[fd00::a]/api/v1", true},
      {"https://[fd00::a]:8443/api/v1", false},
      {"https://[fd00::b]/api/v1", false},
      {"http://[::2]:18080/x", false},
      {"http://127.0.0.1:18080/x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<bool>(allowlist.check(c.url)), c.allowed) << c.url;
  EXPECT_EQ(allowlist.csp_sources(), (std::vector<std::string>{"http://[::1]:*", "https://[fd00::a]"}));
}

// Path-prefix patterns compare the path as the server resolves it: dot segments spelt with
// escapes (or backslashes) cannot climb out of the allowed prefix.
TEST(UrlAllowlist, PathPrefixesCompareNormalisedPaths) {
  const UrlAllowlist allowlist({"https://api.example.com/api/*", "https://open.example.cn/open-apis/bot/*"});
  const Case cases[] = {
      {"https://api.example.com/api/x", true},
      {"https://api.example.com/api/%2e%2e/admin", false},
      {"https://api.example.com/api/%2E%2E/%2e%2E/admin", false},
      {"https://api.example.com/api/.%2e/admin", false},
      {"https://api.example.com/api/%2e%2e%2fadmin", false},
      {"https://api.example.com/api/..%5cadmin", false},
      {"https://api.example.com/api/%2e%2e", false},
      {"https://open.example.cn/open-apis/bot/%2e%2e/%2e%2e/evil", false},
      // the same spellings that stay inside the prefix, and an escaped letter of it
      {"https://api.example.com/api/x/%2e%2e/y", true},
      {"https://api.example.com/api/%2e/y", true},
      {"https://api.example.com/%61pi/x", true},
      {"https://open.example.cn/open-apis/bot/v2/%68ook/t", true},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<bool>(allowlist.check(c.url)), c.allowed) << c.url;
  EXPECT_EQ(app::shell::normalized_path("/api/x/%2e%2e/y/"), "/api/y/");
  EXPECT_EQ(app::shell::normalized_path("/api/%2e%2e"), "/");
  EXPECT_EQ(app::shell::normalized_path("/a/%41%2520"), "/a/A%2520");
}
