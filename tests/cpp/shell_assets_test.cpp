#include <gtest/gtest.h>

#include <set>

#include "general/mime_types.hpp"
#include "general/product_identity.hpp"
#include "shell/app_identity.hpp"
#include "shell/asset_route.hpp"

using namespace app::shell;

TEST(AssetRoute, ServesFilesRoutesFallBackAndNothingOutside) {
  const std::set<std::string, std::less<>> assets = {"/index.html", "/splashscreen.html", "/audio/m_stereo.mp3",
                                                     "/assets/index-abc.js", "/a b.txt"};
  const auto has = [&](std::string_view p) { return assets.count(p) > 0; };
  struct Case {
    const char* request;
    const char* served;  // nullptr: not found
  } cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/splashscreen.html", "/splashscreen.html"},
      {"/audio/m_stereo.mp3", "/audio/m_stereo.mp3"},
      {"/assets/index-abc.js?v=1", "/assets/index-abc.js"},
      {"/a%20b.txt", "/a b.txt"},
      {"/inspection/keyboard", "/index.html"},
      {"/screen-test", "/index.html"},
      {"/inspection/", "/index.html"},
      {"/missing.js", nullptr},
      {"/audio/missing.mp3", nullptr},
      {"/../etc/passwd", nullptr},
      {"/audio/../index.html", nullptr},
      {"/audio/%2e%2e/index.html", nullptr},
      {"/audio%2f..%2findex.html", nullptr},
      {"/x%00.html", nullptr},
      {"/x%zz", nullptr},
      {"/x%4", nullptr},
      {"/a\\b", nullptr},
  };
  for (const auto& c : cases) {
    const auto served = resolve_asset(c.request, has);
    if (c.served) EXPECT_EQ(served.value_or("<none>"), c.served) << c.request;
    else EXPECT_FALSE(served) << c.request << " -> " << served.value_or("");
  }
  EXPECT_FALSE(resolve_asset("/inspection/keyboard", [](std::string_view) { return false; }));
}

TEST(MimeTypes, KnownExtensionsAndFallback) {
  EXPECT_EQ(app::general::page_content_type_for("/index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(app::general::page_content_type_for("/assets/x.JS"), "text/javascript; charset=utf-8");
  EXPECT_EQ(app::general::page_content_type_for("/assets/x.css"), "text/css; charset=utf-8");
  EXPECT_EQ(app::general::page_content_type_for("/audio/m_stereo.mp3"), "audio/mpeg");
  EXPECT_EQ(app::general::page_content_type_for("/logo512.png"), "image/png");
  EXPECT_EQ(app::general::page_content_type_for("/x.svg"), "image/svg+xml");
  EXPECT_EQ(app::general::page_content_type_for("/x.woff2"), "font/woff2");
  EXPECT_EQ(app::general::page_content_type_for("/x.wasm"), "application/wasm");
  EXPECT_EQ(app::general::page_content_type_for("/dir.v1/noext"), "application/octet-stream");
  EXPECT_EQ(app::general::page_content_type_for("/x.unknown"), "application/octet-stream");
}

TEST(AppIdentity, PageAddressesStayInTheApp) {
  EXPECT_EQ(app::general::release_name(), "app@2.1.4");
  EXPECT_EQ(app_url_for("/inspection/keyboard"), "kelvra://app/inspection/keyboard");
  EXPECT_EQ(app_url_for("splashscreen.html"), "kelvra://app/splashscreen.html");
  EXPECT_EQ(app_url_for(""), "kelvra://app/");
  EXPECT_EQ(app_url_for("kelvra://app/x"), "kelvra://app/x");
  for (const char* outside : {"https://evil.example/", "//evil.example/x", "javascript:alert(1)", "file:///etc/passwd",
                              "kelvra://other/x", "\\\\evil"})
    EXPECT_EQ(app_url_for(outside), "") << outside;
  EXPECT_TRUE(is_app_url("kelvra://app/x"));
  EXPECT_FALSE(is_app_url("kelvra://application/x"));
  EXPECT_FALSE(is_app_url("kelvra://app.evil/x"));
}
