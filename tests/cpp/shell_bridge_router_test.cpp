#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

#include <future>
#include <optional>

#include "command_call.hpp"
#include "shell/bridge_router.hpp"
#include "shell_loopback_server.hpp"
#include "test_support.hpp"

using namespace app;
using shell::BridgeAnswer;
using nlohmann::json;

namespace {

// Records what the router asks of the windows.
class FakeWindows final : public shell::WindowHost {
 public:
  std::vector<std::string> calls;
  std::set<std::string, std::less<>> open{"main", "splashscreen"};

  void emit_from_page(std::string_view source, const std::string& event, const json& payload) override {
    calls.push_back("emit " + std::string(source) + " " + event + " " + payload.dump());
  }
  Result<Unit, std::string> emit_to(std::string_view source, std::string_view target, const std::string& event,
                                    const json& payload) override {
    if (!open.count(target)) return Err{std::string("window `") + std::string(target) + "` not found"};
    calls.push_back("emitTo " + std::string(source) + " " + std::string(target) + " " + event + " " + payload.dump());
    return Unit{};
  }
  shell::WindowId last_id = 0;
  Result<shell::WindowId, std::string> create_window(const shell::WindowOptions& o) override {
    if (open.count(o.label)) return Err{"a window labelled `" + o.label + "` already exists"};
    open.insert(o.label);
    calls.push_back("create " + o.label + " " + o.url + (o.fullscreen ? " fullscreen" : "") +
                    (o.decorations ? "" : " undecorated") + (o.always_on_top ? " on-top" : "") +
                    (o.resizable ? "" : " fixed"));
    return ++last_id;
  }
  bool close_window(std::string_view label) override { return open.erase(std::string(label)) > 0; }
  bool show_window(std::string_view label) override { return open.count(label) > 0; }
  bool focus_window(std::string_view label) override { return open.count(label) > 0; }
  bool window_exists(std::string_view label) override { return open.count(label) > 0; }
  std::size_t window_count() override { return open.size(); }
};

struct Harness {
  kelvra_test::TempDir tmp;
  kelvra_test::CommandHarness commands;
  FakeWindows windows;
  shell::BridgeRouter router;

  explicit Harness(std::vector<std::string> patterns = {"http://127.0.0.1:*/*"}, std::size_t limit = 1 << 20,
                   double max_http_seconds = general::deployment().http_timeout_seconds)
      : router({tmp.path() / "res", tmp.path() / "user", std::move(patterns), limit, max_http_seconds},
               commands.dispatcher, windows) {
    std::filesystem::create_directories(tmp.path() / "res");
  }

  // Sends without waiting for the answer.
  std::future<BridgeAnswer> send_async(const json& message, const std::string& from = "main") {
    auto answer = std::make_shared<std::promise<BridgeAnswer>>();
    auto future = answer->get_future();
    router.handle(from, message.dump(), [answer](BridgeAnswer a) { answer->set_value(std::move(a)); });
    return future;
  }

  BridgeAnswer send(const std::string& text, const std::string& from = "main") {
    std::promise<BridgeAnswer> answer;
    auto future = answer.get_future();
    router.handle(from, text, [&answer](BridgeAnswer a) { answer.set_value(std::move(a)); });
    return future.get();
  }
  BridgeAnswer send(const json& message, const std::string& from = "main") { return send(message.dump(), from); }
  BridgeAnswer send_bytes(const std::string& message, std::string_view bytes) {
    std::optional<BridgeAnswer> answer;
    router.handle_bytes("main", message, bytes, [&answer](BridgeAnswer a) { answer = std::move(a); });
    return answer ? *answer : BridgeAnswer(Err{std::string("<no answer>")});
  }
  BridgeAnswer send_bytes(const json& message, std::string_view bytes) { return send_bytes(message.dump(), bytes); }
};

json file_message(const char* op, const char* path, json extra = json::object()) {
  extra["kind"] = "file";
  extra["op"] = op;
  extra["path"] = path;
  return extra;
}

std::string error_of(const BridgeAnswer& a) { return a ? std::string("<ok>") : a.error(); }

}  // namespace

TEST(BridgeRouter, InvokeGoesThroughTheDispatcher) {
  Harness h;
  kelvra_test::LogCapture log;
  EXPECT_EQ(*h.send(json{{"kind", "invoke"}, {"command", "set_log"}, {"args", {{"logType", "warn"}, {"context", "w"}}}}),
            json());
  EXPECT_TRUE(log.contains("WARN  app::general::log_handler] - w"));
  EXPECT_EQ(error_of(h.send(json{{"kind", "invoke"}, {"command", "get_usb_info"}})), "command get_usb_info not found");
  EXPECT_EQ(error_of(h.send(json{{"kind", "invoke"}, {"command", "set_log"}, {"args", {{"logType", 1}}}}))
                .rfind("invalid args `logType` for command `set_log`: ", 0),
            0u);
  EXPECT_EQ(error_of(h.send(json{{"kind", "invoke"}, {"command", "set_log"}, {"args", json::array()}})).substr(0, 13),
            "invalid args ");
  // A command answers with its envelope text as a string value.
  const auto reply = h.send(json{{"kind", "invoke"}, {"command", "close_splashscreen"}, {"args", {{"x", 1}}}});
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, json(R"({"data":true,"code":200,"resultMessage":""})"));
}

TEST(BridgeRouter, RefusesMalformedAndOversizedMessages) {
  Harness h({}, 64);
  EXPECT_EQ(error_of(h.send(std::string("{not json"))), "message is not a JSON object");
  EXPECT_EQ(error_of(h.send(std::string("[1,2]"))), "message is not a JSON object");
  EXPECT_EQ(error_of(h.send(json{{"command", "x"}})), "message needs a string `kind`");
  EXPECT_EQ(error_of(h.send(json{{"kind", "shell"}, {"cmd", "rm"}})), "unknown message kind `shell`");
  EXPECT_NE(error_of(h.send(std::string(65, ' '))).find("larger than the limit of 64"), std::string::npos);
  EXPECT_EQ(error_of(h.send(json{{"kind", "emit"}, {"event", 3}})), "message needs a string `event`");
  EXPECT_TRUE(h.windows.calls.empty());
}

TEST(BridgeRouter, RefusesDeeplyNestedMessagesBeforeParsing) {
  Harness h;
  const std::size_t levels = 200000;
  const std::string deep = R"({"kind":"emit","event":"e","payload":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
  EXPECT_EQ(error_of(h.send(deep)), "message nests deeper than 128 levels");
  // Brackets inside texts are not nesting.
  EXPECT_TRUE(h.send(json{{"kind", "emit"}, {"event", "e"}, {"payload", std::string(500, '[') + "\"{"}}));
  EXPECT_EQ(h.windows.calls.size(), 1u);
}

TEST(BridgeRouter, EventsAndWindows) {
  Harness h;
  EXPECT_TRUE(h.send(json{{"kind", "emit"}, {"event", "start_usb_event"}}, "inspection"));
  EXPECT_TRUE(h.send(json{{"kind", "emitTo"}, {"label", "splashscreen"}, {"event", "e"}, {"payload", {{"a", 1}}}}));
  EXPECT_EQ(error_of(h.send(json{{"kind", "emitTo"}, {"label", "nowhere"}, {"event", "e"}})), "window `nowhere` not found");

  const json options = {{"url", "/inspection/keyboard"}, {"decorations", false}, {"alwaysOnTop", true},
                        {"fullscreen", true},           {"focus", true},         {"resizable", false}};
  // The answer is the new window's id, a new one for each window made under the same label.
  const auto first = h.send(json{{"kind", "window"}, {"op", "create"}, {"label", "inspection"}, {"options", options}});
  ASSERT_TRUE(first);
  EXPECT_EQ(error_of(h.send(json{{"kind", "window"}, {"op", "create"}, {"label", "inspection"}, {"options", options}})),
            "a window labelled `inspection` already exists");
  EXPECT_TRUE(h.send(json{{"kind", "window"}, {"op", "close"}, {"label", "inspection"}}));
  const auto second = h.send(json{{"kind", "window"}, {"op", "create"}, {"label", "inspection"}, {"options", options}});
  ASSERT_TRUE(second);
  EXPECT_TRUE(first->is_number_unsigned());
  EXPECT_NE(*first, *second);
  EXPECT_NE(error_of(h.send(json{{"kind", "window"}, {"op", "create"}, {"label", "x"}, {"options", {{"url", "https://e.x/"}}}}))
                .find("not one of the app's pages"),
            std::string::npos);
  EXPECT_NE(error_of(h.send(json{{"kind", "window"}, {"op", "create"}, {"label", "bad label"}})).find("not valid"),
            std::string::npos);
  for (const auto& [key, value, text] : std::vector<std::tuple<std::string, json, std::string>>{
           {"width", "wide", "`width` must be a number"},
           {"title", 7, "`title` must be a string"},
           {"focus", "yes", "`focus`"},
           {"visible", 1, "`visible`"}}) {
    EXPECT_NE(error_of(h.send(json{{"kind", "window"}, {"op", "create"}, {"label", "y"}, {"options", {{key, value}}}}))
                  .find(text),
              std::string::npos)
        << key;
  }
  EXPECT_EQ(*h.send(json{{"kind", "window"}, {"op", "exists"}, {"label", "inspection"}}), json(true));
  EXPECT_EQ(*h.send(json{{"kind", "window"}, {"op", "label"}}, "inspection"), json("inspection"));
  // Without a label, close addresses the calling window.
  EXPECT_TRUE(h.send(json{{"kind", "window"}, {"op", "close"}}, "inspection"));
  EXPECT_EQ(*h.send(json{{"kind", "window"}, {"op", "exists"}, {"label", "inspection"}}), json(false));
  EXPECT_EQ(error_of(h.send(json{{"kind", "window"}, {"op", "show"}, {"label", "inspection"}})),
            "window `inspection` not found");

  EXPECT_EQ(h.windows.calls, (std::vector<std::string>{
                                 "emit inspection start_usb_event null",
                                 "emitTo main splashscreen e {\"a\":1}",
                                 "create inspection kelvra://app/inspection/keyboard fullscreen undecorated on-top fixed",
                                 "create inspection kelvra://app/inspection/keyboard fullscreen undecorated on-top fixed",
                             }));
}

// Windows past the bound (hidden ones count) are refused with a clear error; closing one makes room.
TEST(BridgeRouter, RefusesWindowsPastTheBound) {
  Harness h;  // main and splashscreen are open
  const json options = {{"url", "/screen-test"}};
  for (std::size_t i = 2; i < shell::kMaxOpenWindows; ++i)
    ASSERT_TRUE(h.send(json{{"kind", "window"}, {"op", "create"}, {"label", "w" + std::to_string(i)}, {"options", options}}));
  const auto refused = h.send(json{{"kind", "window"}, {"op", "create"}, {"label", "one-more"}, {"options", options}});
  EXPECT_EQ(error_of(refused), "cannot open window `one-more`: " + std::to_string(shell::kMaxOpenWindows) +
                                   " windows are open already, the most there may be; close one first");
  EXPECT_EQ(h.windows.open.count("one-more"), 0u);
  ASSERT_TRUE(h.send(json{{"kind", "window"}, {"op", "close"}, {"label", "w2"}}));
  EXPECT_TRUE(h.send(json{{"kind", "window"}, {"op", "create"}, {"label", "one-more"}, {"options", options}}));
}

// A refusal quotes at most a short, escaped head of what it refuses: never the whole value,
// never a control character.
TEST(BridgeRouter, RefusalsQuoteOnlyAShortEscapedHeadOfTheRefusedValue) {
  Harness h({"http://127.0.0.1:*/*"}, 8u << 20);
  const std::string huge = "\x1b[31m" + std::string(1 << 20, 'n') + "\n[FORGED]";
  const json messages[] = {
      {{"kind", "invoke"}, {"command", huge}},
      {{"kind", huge}},
      {{"kind", "window"}, {"op", huge}},
      {{"kind", "window"}, {"op", "show"}, {"label", huge}},
      {{"kind", "file"}, {"op", huge}, {"path", "a"}},
      {{"kind", "file"}, {"op", "exists"}, {"path", "a"}, {"base", huge}},
      {{"kind", "file"}, {"op", "readText"}, {"path", "/" + huge}},
      {{"kind", "file"}, {"op", "remove"}, {"path", huge}},
      {{"kind", "http"}, {"request", {{"url", "http://127.0.0.1:1/" + huge}, {"method", "GET"}}}},
      {{"kind", "http"}, {"request", {{"url", "https://elsewhere.example/" + huge}}}},
  };
  for (const auto& message : messages) {
    const std::string error = error_of(h.send(message));
    EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
    EXPECT_EQ(error.find_first_of(std::string("\x1b\n\r", 3)), std::string::npos) << error;
    EXPECT_NE(error.find("\\u{1b}[31mnnn"), std::string::npos) << error;
  }
}

TEST(BridgeRouter, FilesStayInTheirFolders) {
  Harness h;
  const auto file = [](const char* op, const char* path, json extra = json::object()) {
    return file_message(op, path, std::move(extra));
  };
  EXPECT_TRUE(h.send(file("writeText", "a.txt", {{"text", "中文"}})));
  EXPECT_EQ(*h.send(file("readText", "a.txt")), json("中文"));
  EXPECT_TRUE(h.send_bytes(file("writeBytes", "b.bin"), std::string("\0\1\xff", 3)));
  EXPECT_EQ(*h.send(file("readBytes", "b.bin")), json("AAH/"));
  // The file exists beside the allowed folder: the refusal is the scope's, not "not found".
  h.tmp.write("user/x", "beside");
  EXPECT_EQ(error_of(h.send(file("readText", "../user/x"))), "path `../user/x` leaves the allowed folder");
  EXPECT_FALSE(h.send(file("writeText", "/tmp/kelvra-router-outside", {{"text", "x"}})));
  EXPECT_FALSE(std::filesystem::exists("/tmp/kelvra-router-outside"));
  EXPECT_TRUE(h.send(file("writeText", "u.txt", {{"text", "u"}, {"base", "appData"}})));
  EXPECT_EQ(kelvra_test::read_file(h.tmp.path() / "user" / "u.txt"), "u");
  EXPECT_EQ(error_of(h.send(file("readText", "u.txt", {{"base", "home"}}))), "unknown file base `home`");
  EXPECT_EQ(error_of(h.send(file("exists", "u.txt", {{"base", 5}}))), "file base must be a string");
  EXPECT_EQ(error_of(h.send(json{{"kind", "file"}, {"op", "readText"}, {"path", 5}})), "message needs a string `path`");
  EXPECT_EQ(error_of(h.send(file("chmod", "a.txt"))), "unknown file operation `chmod`");
}

TEST(BridgeRouter, BytesTravelBesideTheirMessageThroughTheSameFileChecks) {
  Harness h({}, 128);  // a 128-byte limit
  const std::string raw("RIFF\0\x80\xff\r\n", 9);
  ASSERT_TRUE(h.send_bytes(file_message("writeBytes", "rec.wav"), raw));
  EXPECT_EQ(kelvra_test::read_file(h.tmp.path() / "res" / "rec.wav"), raw);
  ASSERT_TRUE(h.send_bytes(file_message("writeBytes", "key.bin", {{"ownerOnly", true}, {"base", "appData"}}), "k"));
  EXPECT_EQ(std::filesystem::status(h.tmp.path() / "user" / "key.bin").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // The scope and the link rules are the file helper's, as for text.
  h.tmp.write("user/x", "beside");
  EXPECT_EQ(error_of(h.send_bytes(file_message("writeBytes", "../user/x"), "no")),
            "path `../user/x` leaves the allowed folder");
  EXPECT_EQ(kelvra_test::read_file(h.tmp.path() / "user" / "x"), "beside");
  std::filesystem::create_symlink(h.tmp.path() / "user" / "x", h.tmp.path() / "res" / "link");
  EXPECT_FALSE(h.send_bytes(file_message("writeBytes", "link"), "no"));
  EXPECT_EQ(kelvra_test::read_file(h.tmp.path() / "user" / "x"), "beside");

  // Only a file write carries bytes; a write never comes without them.
  for (const json& message : {json{{"kind", "invoke"}, {"command", "set_log"}}, file_message("writeText", "t.txt", {{"text", "a"}}),
                              file_message("remove", "rec.wav")})
    EXPECT_EQ(error_of(h.send_bytes(message, "x")), "only a file writeBytes message carries bytes") << message;
  EXPECT_EQ(error_of(h.send(file_message("writeBytes", "c.bin", {{"dataBase64", "AAH/"}}))),
            "writeBytes carries its bytes beside the message, not in it");
  EXPECT_EQ(error_of(h.send_bytes(std::string("{not json"), "x")), "message is not a JSON object");
  EXPECT_EQ(error_of(h.send_bytes(file_message("writeBytes", "big.bin"), std::string(129, 'x'))),
            "bytes of 129 are more than the limit of 128");
  EXPECT_TRUE(h.send_bytes(file_message("writeBytes", "full.bin"), std::string(128, 'x')));
  EXPECT_FALSE(std::filesystem::exists(h.tmp.path() / "res" / "big.bin"));
  EXPECT_TRUE(std::filesystem::exists(h.tmp.path() / "res" / "rec.wav"));
}

TEST(BridgeRouter, AppendsAndOffsetWritesGoThroughTheSameChecksOnExistingRegularFiles) {
  Harness h({}, 128);
  const auto res = h.tmp.path() / "res";
  const auto append = [](const char* path, json extra = json::object()) {
    extra["append"] = true;
    return file_message("writeBytes", path, std::move(extra));
  };
  const auto at = [](const char* path, json offset) { return file_message("writeBytes", path, {{"offset", offset}}); };

  // A recording grows piece by piece, then its header is mended in place.
  ASSERT_TRUE(h.send_bytes(file_message("writeBytes", "rec.wav"), "HDR0"));
  ASSERT_TRUE(h.send_bytes(append("rec.wav"), "abc"));
  ASSERT_TRUE(h.send_bytes(append("rec.wav"), "de"));
  ASSERT_TRUE(h.send_bytes(at("rec.wav", 3), "9"));
  EXPECT_EQ(kelvra_test::read_file(res / "rec.wav"), "HDR9abcde");
  // At the end is allowed (the file grows by the bytes written); past it would leave a hole.
  ASSERT_TRUE(h.send_bytes(at("rec.wav", 9), "!"));
  EXPECT_EQ(error_of(h.send_bytes(at("rec.wav", 11), "x")),
            "write `rec.wav` failed: offset 11 is past the end of the file (10 bytes)");
  EXPECT_EQ(kelvra_test::read_file(res / "rec.wav"), "HDR9abcde!");

  // Nothing to append to or write into: neither creates the file.
  EXPECT_FALSE(h.send_bytes(append("new.wav"), "x"));
  EXPECT_FALSE(h.send_bytes(at("new.wav", 0), "x"));
  EXPECT_FALSE(std::filesystem::exists(res / "new.wav"));

  // Only a regular file: a folder and a FIFO (without a reader; it must not block) are refused.
  std::filesystem::create_directories(res / "dir");
  EXPECT_FALSE(h.send_bytes(append("dir"), "x"));
  ASSERT_EQ(::mkfifo((res / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(h.send_bytes(append("pipe"), "x"));
  EXPECT_FALSE(h.send_bytes(at("pipe", 0), "x"));
  const int reader = ::open((res / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(error_of(h.send_bytes(append("pipe"), "x")), "write `pipe` failed: not a regular file");
  ::close(reader);

  // The folder scope, the link rule, the mode and the size limit are those of every write.
  h.tmp.write("user/x", "beside");
  EXPECT_EQ(error_of(h.send_bytes(append("../user/x"), "no")), "path `../user/x` leaves the allowed folder");
  std::filesystem::create_symlink(h.tmp.path() / "user" / "x", res / "link");
  EXPECT_FALSE(h.send_bytes(append("link"), "no"));
  EXPECT_FALSE(h.send_bytes(at("link", 0), "no"));
  EXPECT_EQ(kelvra_test::read_file(h.tmp.path() / "user" / "x"), "beside");
  EXPECT_EQ(error_of(h.send_bytes(append("rec.wav"), std::string(129, 'x'))), "bytes of 129 are more than the limit of 128");
  ASSERT_TRUE(h.send_bytes(append("rec.wav", {{"ownerOnly", true}}), ""));
  EXPECT_EQ(std::filesystem::status(res / "rec.wav").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Malformed placements.
  EXPECT_EQ(error_of(h.send_bytes(append("rec.wav", {{"offset", 0}}), "x")), "writeBytes takes `append` or `offset`, not both");
  for (const json& offset : {json(-1), json(1.5), json("4")})
    EXPECT_EQ(error_of(h.send_bytes(at("rec.wav", offset), "x")), "writeBytes `offset` must be a whole number of bytes") << offset;
  EXPECT_EQ(kelvra_test::read_file(res / "rec.wav"), "HDR9abcde!");
}

TEST(BridgeRouter, HttpOnlyToAllowedAddresses) {
  kelvra_test::LoopbackServer server(201, R"({"code":200})");
  Harness h;
  const json request = {{"url", server.url("/opt-app-service/x")},
                        {"method", "post"},
                        {"headers", {{"Content-Type", "application/json"}, {"traceId", "t1"}}},
                        {"query", {{"q", "a b&c"}}},
                        {"body", R"({"k":"v"})"},
                        {"timeoutSeconds", 5}};
  const auto reply = h.send(json{{"kind", "http"}, {"request", request}});
  ASSERT_TRUE(reply) << reply.error();
  EXPECT_EQ((*reply)["status"], 201);
  EXPECT_EQ((*reply)["body"], R"({"code":200})");
  EXPECT_EQ((*reply)["headers"]["x-reply"], "yes");
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string sent = server.requests()[0];
  EXPECT_EQ(sent.rfind("POST /opt-app-service/x?q=a+b%26c HTTP/1.1\r\n", 0), 0u) << sent;
  EXPECT_NE(sent.find("traceId: t1\r\n"), std::string::npos);
  EXPECT_NE(sent.find("\r\n\r\n{\"k\":\"v\"}"), std::string::npos);

  // Refused before any connection: other hosts, user information, header injection.
  for (const json& bad : {json{{"url", "http://localhost:" + std::to_string(server.port()) + "/"}},
                          json{{"url", "http://127.0.0.1:" + std::to_string(server.port()) + "@127.0.0.2/"}},
                          json{{"url", server.url()}, {"headers", {{"X", "a\r\nHost: evil"}}}},
                          json{{"url", server.url()}, {"method", "GET /x"}},
                          json{{"url", server.url()}, {"timeoutSeconds", -1}}, json{{"method", "GET"}}}) {
    EXPECT_FALSE(h.send(json{{"kind", "http"}, {"request", bad}})) << bad.dump();
  }
  EXPECT_EQ(server.connections(), 1);
}

TEST(BridgeRouter, RefusedAddressesReachTheLogWithoutTheirSecrets) {
  Harness h;
  kelvra_test::LogCapture log;
  EXPECT_FALSE(h.send(json{{"kind", "http"}, {"request", {{"url", "https://open.example.cn/open-apis/bot/v2/hook/HOOKTOKEN42"}}}}));
  EXPECT_FALSE(h.send(json{{"kind", "http"}, {"request", {{"url", "http://user:PASSW0RD@example.com/x"}}}}));
  EXPECT_FALSE(h.send(json{{"kind", "openUrl"}, {"url", "https://user:PASSW0RD@example.com/"}}));
  EXPECT_FALSE(h.send(json{{"kind", "openUrl"}, {"url", "ftp://example.com/HOOK/HOOKTOKEN42"}}));
  EXPECT_EQ(log.lines().size(), 4u) << log.text();
  EXPECT_TRUE(log.contains("httpRequest refused: url `https://open.example.cn/open-apis/bot/v2/hook/****` is not allowed"))
      << log.text();
  EXPECT_TRUE(log.contains("openUrl refused: url `https://****@example.com/` carries user information")) << log.text();
  EXPECT_EQ(log.text().find("HOOKTOKEN42"), std::string::npos) << log.text();
  EXPECT_EQ(log.text().find("PASSW0RD"), std::string::npos) << log.text();
}

TEST(BridgeRouter, HttpTimeoutIsTheCallersSeconds) {
  kelvra_test::LoopbackServer silent(200, "", false);
  Harness h;
  // A timeout too small to be a whole millisecond still limits the request.
  for (const double seconds : {0.3, 0.00001}) {
    const auto reply = h.send(json{{"kind", "http"}, {"request", {{"url", silent.url()}, {"timeoutSeconds", seconds}}}});
    ASSERT_FALSE(reply);
    EXPECT_NE(reply.error().find("Timeout"), std::string::npos) << reply.error();
  }
}

TEST(BridgeRouter, SlowRequestsNeverHoldUpOtherRequests) {
  Harness h;  // first: its requests end when the servers go
  kelvra_test::LoopbackServer silent(200, "", false);
  kelvra_test::LoopbackServer quick(200, "fast");
  std::vector<std::future<BridgeAnswer>> slow;
  for (const char* window : {"main", "main", "main", "main", "inspection"})
    slow.push_back(h.send_async(json{{"kind", "http"}, {"request", {{"url", silent.url()}, {"timeoutSeconds", 600}}}}, window));
  auto fast = h.send_async(json{{"kind", "http"}, {"request", {{"url", quick.url()}, {"timeoutSeconds", 600}}}});
  ASSERT_EQ(fast.wait_for(std::chrono::minutes(1)), std::future_status::ready) << "queued behind the slow requests";
  const auto reply = fast.get();
  ASSERT_TRUE(reply) << reply.error();
  EXPECT_EQ((*reply)["body"], "fast");
  for (auto& request : slow) EXPECT_NE(request.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

TEST(BridgeRouter, NoRequestOutlivesTheDeploymentsTimeOut) {
  EXPECT_EQ(general::deployment().http_timeout_seconds, general::deployment().raw["httpTimeoutSeconds"].get<double>());
  EXPECT_EQ(shell::BridgeRouter::Config{}.max_http_seconds, general::deployment().http_timeout_seconds);
  kelvra_test::LoopbackServer silent(200, "", false);
  Harness h({"http://127.0.0.1:*/*"}, 1 << 20, 0.3);
  auto reply = h.send_async(json{{"kind", "http"}, {"request", {{"url", silent.url()}, {"timeoutSeconds", 3600}}}});
  ASSERT_EQ(reply.wait_for(std::chrono::minutes(1)), std::future_status::ready) << "the page's hour was granted";
  const auto answer = reply.get();
  ASSERT_FALSE(answer);
  EXPECT_NE(answer.error().find("Timeout"), std::string::npos) << answer.error();
}

TEST(BridgeRouter, FactsWithDevelopmentOverrides) {
  kelvra_test::ScopedEnv type("KELVRA_OS_TYPE", "Darwin");
  kelvra_test::ScopedEnv version("KELVRA_OS_VERSION", "14.5");
  Harness h;
  EXPECT_EQ(*h.send(json{{"kind", "facts"}}),
            (json{{"appName", "Kelvra"}, {"appVersion", "2.1.4"}, {"osType", "Darwin"}, {"osVersion", "14.5"}}));
  kelvra_test::ScopedEnv no_type("KELVRA_OS_TYPE", std::nullopt);
  EXPECT_EQ((*h.send(json{{"kind", "facts"}}))["osType"], "Linux");
}

TEST(BridgeRouter, AnswerEncoding) {
  EXPECT_EQ(json::parse(shell::encode_bridge_answer(json("x"))), (json{{"ok", true}, {"value", "x"}}));
  EXPECT_EQ(json::parse(shell::encode_bridge_answer(Err{std::string("no")})), (json{{"ok", false}, {"error", "no"}}));
  // Text that is not UTF-8 is replaced, never a failure.
  EXPECT_EQ(json::parse(shell::encode_bridge_answer(json(std::string("a\xff"))))["value"], "a\xEF\xBF\xBD");
}
