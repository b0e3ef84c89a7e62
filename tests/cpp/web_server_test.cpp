#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sys/resource.h>
#include <sys/time.h>

#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <thread>

#include "general/web_server/audio_request.hpp"
#include "general/web_server/range_parser.hpp"
#include "general/web_server/server_control.hpp"
#include "command_call.hpp"
#include "http_test_client.hpp"
#include "test_support.hpp"

using namespace app::general::web_server;
using kelvra_test::HttpAnswer;
using kelvra_test::TempDir;
namespace fs = std::filesystem;

namespace {

// The pattern repeats only after 251 bytes and has no equal bytes within a period, so a part read
// from a slightly wrong offset doesn't match. Byte 36, for example, is 252 % 251 = 1.
std::string thousand_bytes() {
  std::string bytes(1000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

// A resource folder with library/audio and a secret file beside it.
struct AudioTree {
  // Must be declared before the served path, which is built from it.
  TempDir dir;
  fs::path served = dir.path() / "library" / "audio";
  AudioTree() {
    dir.write("library/audio/left/m_left.mp3", thousand_bytes());
    dir.write("library/audio/empty.mp3", "");
    dir.write("library/audio/noext", "abc");
    dir.write("library/audio/clip.wav", "RIFF");
    dir.write("library/audio/odd.zzz", "zzz");
    dir.write("library/secret.txt", "secret");
    // A folder with an audio file's name, to show that the extension alone doesn't make something
    // servable.
    fs::create_directories(served / "folder.mp3");
    // Two links lead out of the served folder, one to a file and one to the parent folder; the
    // third stays inside. Only the third may be followed.
    fs::create_symlink(dir.path() / "library" / "secret.txt", served / "outside.mp3");
    fs::create_symlink(dir.path() / "library", served / "up");
    fs::create_symlink(served / "left" / "m_left.mp3", served / "alias.mp3");
  }
};

// An answer with its body read out, from the text or from the part of the open file.
struct Answer {
  unsigned status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// Leaving out the range stands for a request without a Range header, which is different from an
// empty one.
Answer get(const AudioTree& tree, std::string_view target, std::optional<std::string_view> range = {}) {
  AudioResponse response = answer_audio_request(tree.served, target, range);
  Answer answer{response.status, response.headers, response.body};
  // For a file the response carries an open descriptor with an offset and a length rather than the
  // bytes. Reading exactly that part checks all three: a length that runs past the end of the file
  // gives a short read and fails the comparison. An empty file gives a length of 0, and the read
  // returns 0.
  if (response.file) {
    answer.body.resize(response.file->length);
    const auto got = ::pread(response.file->file.get(), answer.body.data(), answer.body.size(),
                             static_cast<off_t>(response.file->offset));
    EXPECT_EQ(got, static_cast<ssize_t>(answer.body.size()));
  }
  return answer;
}

using Headers = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(RangeParser, ReadsSingleRangesAndRefusesEverythingElse) {
  struct Case {
    std::string header;
    std::uint64_t size;
    // Both ends are inclusive; nullopt means that the header must be refused.
    std::optional<ByteRange> expected;
  };
  // An end past the file is clipped: with 10 bytes, the largest 64-bit number becomes 9. A start
  // one above that number doesn't fit in 64 bits and is refused. A missing dash means "to the
  // end", one plus sign before a number is accepted, and so is text before "bytes=". Suffix
  // ranges, lists, spaces, reversed ranges and a start at or past the size are refused, and an
  // empty file has no range at all.
  const std::vector<Case> cases = {
      {"bytes=0-", 1000, ByteRange{0, 999}},
      {"bytes=100-99999", 1000, ByteRange{100, 999}},
      {"bytes=100", 1000, ByteRange{100, 999}},
      {"bytes=5-5", 1000, ByteRange{5, 5}},
      {"bytes=+5-+9", 1000, ByteRange{5, 9}},
      {"xyzbytes=1-2", 1000, ByteRange{1, 2}},
      {"bytes=999-", 1000, ByteRange{999, 999}},
      {"bytes=0-18446744073709551615", 10, ByteRange{0, 9}},
      {"bytes=1000-", 1000, std::nullopt},
      {"bytes=5-3", 1000, std::nullopt},
      {"bytes=-500", 1000, std::nullopt},
      {"bytes=0-1,5-9", 1000, std::nullopt},
      {"bytes=0-1,5", 1000, std::nullopt},
      {"items=0-10", 1000, std::nullopt},
      {"bytes=0-1bytes=2-3", 1000, std::nullopt},
      {"bytes= 0-1", 1000, std::nullopt},
      {"bytes=0 -1", 1000, std::nullopt},
      {"bytes=++1-", 1000, std::nullopt},
      {"bytes=+-", 1000, std::nullopt},
      {"bytes=18446744073709551616-", 1000, std::nullopt},
      {"bytes=0-", 0, std::nullopt},
      {"", 1000, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = parse_range(c.header, c.size);
    if (c.expected) {
      // A failed ASSERT leaves the test here, so the result isn't read when the parser returned an
      // error.
      ASSERT_TRUE(got.ok()) << c.header << ": " << got.error();
      EXPECT_EQ(*got, *c.expected) << c.header;
    } else {
      EXPECT_FALSE(got.ok()) << c.header;
    }
  }
}

TEST(AudioRequest, WholeFileAndRangesWithHeadersInOrder) {
  AudioTree tree;
  const auto whole = get(tree, "/audio/left/m_left.mp3");
  EXPECT_EQ(whole.status, 200u);
  // Comparing the whole list checks the order and that nothing else is there. Content-Length isn't
  // among these headers; it first appears in the answers over HTTP further down.
  EXPECT_EQ(whole.headers, (Headers{{"Accept-Ranges", "bytes"}, {"Content-Type", "audio/mpeg"}}));
  EXPECT_EQ(whole.body, thousand_bytes());

  struct Case {
    std::string range;
    std::string content_range;
    std::size_t from, length;
  };
  // Both ends count, so 10-19 is ten bytes. For 100-99999 the end is clipped to 999, which leaves
  // 900 bytes from offset 100, and the header names the clipped end.
  for (const Case& c : {Case{"bytes=0-", "bytes 0-999/1000", 0, 1000}, Case{"bytes=100-99999", "bytes 100-999/1000", 100, 900},
                        Case{"bytes=100", "bytes 100-999/1000", 100, 900}, Case{"bytes=10-19", "bytes 10-19/1000", 10, 10}}) {
    const auto part = get(tree, "/audio/left/m_left.mp3", std::string_view(c.range));
    EXPECT_EQ(part.status, 206u) << c.range;
    EXPECT_EQ(part.headers, (Headers{{"Content-Range", c.content_range},
                                     {"Accept-Ranges", "bytes"},
                                     {"Content-Type", "audio/mpeg"}}))
        << c.range;
    EXPECT_EQ(part.body, thousand_bytes().substr(c.from, c.length)) << c.range;
  }
}

// Hostile ranges: a suffix longer than the file, several ranges, a reversed one, a start at or
// past the end, another unit. Each is refused as not satisfiable, with nothing on standard error.
TEST(AudioRequest, RangesThatAskForNoSinglePartAnswer416AndEmptyFileOnlyWithoutRange) {
  AudioTree tree;
  // Standard error is captured over all the refused ranges and read back once after them, so a
  // single stray line from any of them fails the test.
  testing::internal::CaptureStderr();
  for (std::string_view range : {"bytes=-10000", "bytes=-500", "bytes=0-1,5-9", "bytes=5-3", "bytes=1000-",
                                 "bytes=99999999999999999999-", "items=0-10"}) {
    const auto refused = get(tree, "/audio/left/m_left.mp3", range);
    EXPECT_EQ(refused.status, 416u) << range;
    EXPECT_EQ(refused.body, "RANGE_NOT_SATISFIABLE") << range;
    // The star stands for "no range", and the number after it tells the client how long the file
    // is.
    EXPECT_EQ(refused.headers,
              (Headers{{"Content-Range", "bytes */1000"}, {"Content-Type", "text/plain; charset=utf-8"}}))
        << range;
  }
  // An empty file has no byte 0, so even the widest range cannot be met, while the same file
  // without a range is a normal 200.
  EXPECT_EQ(get(tree, "/audio/empty.mp3", std::string_view("bytes=0-")).status, 416u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const auto empty = get(tree, "/audio/empty.mp3");
  EXPECT_EQ(empty.status, 200u);
  EXPECT_EQ(empty.body, "");
}

TEST(AudioRequest, RangeThatIsNotTextIs400) {
  AudioTree tree;
  // The first literal is split because a hex escape takes in all the hex digits that follow:
  // "\xff0" would be read as one escape. The three values hold a byte above ASCII and two control
  // characters, which gives 400 and not the 416 of a readable but unusable range.
  for (std::string_view range : {std::string_view("bytes=\xff" "0-"), std::string_view("bytes=0-\x01"),
                                 std::string_view("bytes=0-\x7f")}) {
    const auto refused = get(tree, "/audio/left/m_left.mp3", range);
    EXPECT_EQ(refused.status, 400u);
    EXPECT_EQ(refused.body, "BAD_REQUEST");
  }
  // A missing file is looked up before the header is read.
  EXPECT_EQ(get(tree, "/audio/missing.mp3", std::string_view("bytes=\xff")).status, 404u);
}

TEST(AudioRequest, NothingOutsideTheServedFolderIsEverRead) {
  AudioTree tree;
  // Far longer than a file name may be, so the lookup itself fails; that has to end as a plain 404
  // as well.
  const std::string very_long = "/audio/" + std::string(5000, 'a') + ".mp3";
  // 600 times "left/../" makes 4800 characters that lead back to a file that exists. The request
  // is refused all the same.
  const std::string deep = "/audio/" + [] {
    std::string s;
    for (int i = 0; i < 600; ++i) s += "left/../";
    return s;
  }() + "left/m_left.mp3";
  // Besides plain misses, the list has prefixes that only resemble "/audio/", ".." segments, plain
  // and percent-encoded, links that lead outside, and doubled slashes. The doubled slash matters
  // because appending an absolute path such as "/etc/passwd" to a filesystem path replaces the
  // folder in front of it.
  for (const std::string& target : std::vector<std::string>{"/audio/", "/audio", "/audio/folder.mp3", "/audio/missing.mp3", "/", "/left/m_left.mp3", "/audiox/left/m_left.mp3",
        "/Audio/left/m_left.mp3", "/audio/../secret.txt", "/audio/left/../../secret.txt", "/audio/..", "/audio//etc/passwd",
        "/audio//" , "/audio/left//m_left.mp3", "/audio/left/m_left.mp3/", "/audio/outside.mp3", "/audio/up/secret.txt",
        "/audio/%2e%2e/secret.txt", very_long, deep}) {
    const auto refused = get(tree, target);
    EXPECT_EQ(refused.status, 404u) << target;
    EXPECT_EQ(refused.body, "NOT_FOUND") << target;
    // Status, body and headers are the same for each target, so the answer doesn't tell a refused
    // file from a missing one.
    EXPECT_EQ(refused.headers, (Headers{{"Content-Type", "text/plain; charset=utf-8"}})) << target;
  }
  // Links that stay inside, "." segments and queries are served.
  EXPECT_EQ(get(tree, "/audio/alias.mp3").body, thousand_bytes());
  EXPECT_EQ(get(tree, "/audio/./left/m_left.mp3").status, 200u);
  EXPECT_EQ(get(tree, "/audio/left/m_left.mp3?t=1").status, 200u);
}

TEST(AudioRequest, ContentTypesByExtension) {
  AudioTree tree;
  // Element 1 is Content-Type, as Accept-Ranges comes first in a successful answer.
  EXPECT_EQ(get(tree, "/audio/clip.wav").headers[1].second, "audio/wav");
  EXPECT_EQ(get(tree, "/audio/noext").headers[1].second, "application/octet-stream");
  EXPECT_EQ(get(tree, "/audio/odd.zzz").headers[1].second, "application/octet-stream");
}

namespace {

// A server started through start_server on a port free at the moment.
struct LiveServer {
  AudioTree tree;
  app::general::ServerShutdownSlot slot;
  std::uint16_t port = kelvra_test::free_loopback_port();
  // Changes to these have to be made before start(), which copies them into the configuration it
  // passes on.
  AudioServerConfig settings;  // port, folder and listening callback are set by start()

  // The future becomes ready when the server reports its port, so calling get() on it is the way
  // to wait until connections are accepted. Each call makes a new promise, since one can be
  // fulfilled only once.
  std::future<std::uint16_t> start() {
    // A promise can't be copied, so the callback shares ownership of it; this also keeps it alive
    // after start() has returned.
    auto listening = std::make_shared<std::promise<std::uint16_t>>();
    AudioServerConfig config = settings;
    config.port = port;
    config.served_folder = tree.served;
    config.on_listening = [listening](std::uint16_t p) { listening->set_value(p); };
    start_server(slot, config);
    return listening->get_future();
  }
  // Runs before the members are destroyed, so the served folder is still there while the server
  // winds down.
  ~LiveServer() { stop_server(slot); }
};

}  // namespace

TEST(AudioServer, ServesOverHttpWithHeadersInOrderAndLogsItsAddress) {
  // Declared before the server so that it catches the start message and is still there when the
  // server stops.
  kelvra_test::LogCapture log;
  LiveServer server;
  ASSERT_EQ(server.start().get(), server.port);
  EXPECT_TRUE(log.contains("INFO  app::general::web_server] - Server running at http://127.0.0.1:" +
                           std::to_string(server.port) + "/"));

  const HttpAnswer whole = kelvra_test::http_get(server.port, "/audio/left/m_left.mp3");
  EXPECT_EQ(whole.status, 200);
  ASSERT_GE(whole.headers.size(), 3u);
  EXPECT_EQ(whole.headers[0], (std::pair<std::string, std::string>{"Accept-Ranges", "bytes"}));
  EXPECT_EQ(whole.headers[1], (std::pair<std::string, std::string>{"Content-Type", "audio/mpeg"}));
  // The server adds the length itself, after the headers that came with the answer.
  EXPECT_EQ(whole.headers[2], (std::pair<std::string, std::string>{"Content-Length", "1000"}));
  EXPECT_EQ(whole.body, thousand_bytes());

  // A POST gets the same answer as a GET, range included: from 990 to the end is ten bytes.
  const HttpAnswer part = kelvra_test::http_get(server.port, "/audio/left/m_left.mp3", "Range: bytes=990-\r\n", "POST");
  EXPECT_EQ(part.status, 206);
  EXPECT_EQ(part.header("Content-Range"), "bytes 990-999/1000");
  EXPECT_EQ(part.header("Content-Length"), "10");
  EXPECT_EQ(part.body, thousand_bytes().substr(990));

  const HttpAnswer not_text = kelvra_test::http_get(server.port, "/audio/left/m_left.mp3", "Range: bytes=\xff\xfe-\r\n");
  EXPECT_EQ(not_text.status, 400);
  EXPECT_EQ(not_text.body, "BAD_REQUEST");
  const HttpAnswer escape = kelvra_test::http_get(server.port, "/audio//../secret.txt");
  EXPECT_EQ(escape.status, 404);
  EXPECT_EQ(escape.body, "NOT_FOUND");
}

TEST(AudioServer, KeepsConnectionsAliveAndAnswersGarbageWith400) {
  LiveServer server;
  server.start().get();
  const int fd = kelvra_test::connect_loopback(server.port);
  ASSERT_GE(fd, 0);
  const std::string one = "GET /audio/left/m_left.mp3 HTTP/1.1\r\nHost: x\r\nRange: bytes=0-1\r\n\r\n";
  // All three requests go out in one piece, so the server must keep what it has read beyond the
  // first one. The last asks for the connection to be closed, which is what ends receive_all.
  kelvra_test::send_all(fd, one + one + "GET /audio/clip.wav HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  const std::string raw = kelvra_test::receive_all(fd);
  ::close(fd);
  std::size_t answers = 0;
  // Counts status lines. The bodies are two bytes and "RIFF", so they can't add a match of their
  // own.
  for (auto at = raw.find("HTTP/1.1 "); at != std::string::npos; at = raw.find("HTTP/1.1 ", at + 1)) ++answers;
  EXPECT_EQ(answers, 3u);
  EXPECT_NE(raw.find("RIFF"), std::string::npos);

  const int bad = kelvra_test::connect_loopback(server.port);
  kelvra_test::send_all(bad, "NOT HTTP AT ALL\r\n\r\n");
  // The client never asked for a close here, so receive_all returning shows that the server ends
  // the connection after the 400.
  EXPECT_EQ(kelvra_test::parse_answer(kelvra_test::receive_all(bad)).status, 400);
  ::close(bad);
}

namespace {

// Waits up to `limit` for the server to close the connection (reading whatever it sends
// first); false when it is still open then.
bool closed_by_server(int fd, std::chrono::milliseconds limit) {
  // Splits the limit into whole seconds and the rest in microseconds: 300 ms becomes 0 s and
  // 300000 µs. The timeout holds for each recv, so it starts afresh whenever data arrives.
  timeval timeout{static_cast<time_t>(limit.count() / 1000), static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  char buf[4096];
  for (;;) {
    const auto n = ::recv(fd, buf, sizeof buf, 0);
    if (n == 0) return true;
    // A reset also means that the server has closed the connection. Other errors, above all the
    // timeout, count as still open.
    if (n < 0) return errno == ECONNRESET;
  }
}

}  // namespace

TEST(AudioServer, HeadAnswersHaveNoBodySoTheNextAnswerOnTheConnectionStaysInStep) {
  LiveServer server;
  server.start().get();
  const int fd = kelvra_test::connect_loopback(server.port);
  ASSERT_GE(fd, 0);
  // The three requests are sent together, so a body sent by mistake after a HEAD answer would
  // stand where the next status line is expected.
  kelvra_test::send_all(fd, "HEAD /audio/left/m_left.mp3 HTTP/1.1\r\nHost: x\r\n\r\n"
                            "HEAD /audio/missing.mp3 HTTP/1.1\r\nHost: x\r\n\r\n"
                            "GET /audio/clip.wav HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  const std::string raw = kelvra_test::receive_all(fd);
  ::close(fd);
  // A HEAD answer ends at its blank line; adding 4 steps over that line to where the next answer
  // must start.
  const auto first_end = raw.find("\r\n\r\n");
  ASSERT_NE(first_end, std::string::npos);
  const auto head = kelvra_test::parse_answer(raw.substr(0, first_end + 4));
  EXPECT_EQ(head.status, 200);
  // The length is that of the file a GET would return, although no body follows.
  EXPECT_EQ(head.header("Content-Length"), "1000");
  const auto second_end = raw.find("\r\n\r\n", first_end + 4);
  ASSERT_NE(second_end, std::string::npos);
  // 12 is the length of "HTTP/1.1 404". A missing file must answer without a body to HEAD as well.
  EXPECT_EQ(raw.compare(first_end + 4, 12, "HTTP/1.1 404"), 0) << raw.substr(first_end + 4, 40);
  const std::string rest = raw.substr(second_end + 4);
  EXPECT_EQ(rest.rfind("HTTP/1.1 200", 0), 0u) << rest.substr(0, 40);
  EXPECT_EQ(kelvra_test::parse_answer(rest).body, "RIFF");
}

TEST(AudioServer, IdleAndHalfSentConnectionsAreClosedAfterTheDeadline) {
  LiveServer server;
  // Short, so the test is quick, yet long enough for the third connection to get its answer first.
  // It has to be set before start().
  server.settings.request_deadline = std::chrono::milliseconds(300);
  server.start().get();
  // Three ways to hold a connection: one that sends nothing, one that stops in the middle of the
  // head, and one that falls silent after an answered request. The deadline has to end them all.
  const int idle = kelvra_test::connect_loopback(server.port);
  const int half = kelvra_test::connect_loopback(server.port);
  kelvra_test::send_all(half, "GET /audio/left/m_left.mp3 HTTP/1.1\r\nHost:");
  const int kept = kelvra_test::connect_loopback(server.port);
  kelvra_test::send_all(kept, "GET /audio/clip.wav HTTP/1.1\r\nHost: x\r\n\r\n");
  for (const int fd : {idle, half, kept}) {
    EXPECT_TRUE(closed_by_server(fd, std::chrono::seconds(5)));
    ::close(fd);
  }
  // Closing the silent connections must not have harmed the server: a new one is served as usual.
  EXPECT_EQ(kelvra_test::http_get(server.port, "/audio/clip.wav").body, "RIFF");
}

// Idle sockets: connections that hold a place without asking anything (silent, a request head
// sent in part, kept alive after an answer), more of them than the bound, must not keep the
// page's request waiting: it is answered long before their deadline would free a place.
TEST(AudioServer, IdleConnectionsBeyondTheBoundGiveTheirPlacesToNewOnes) {
  LiveServer server;
  server.settings.max_connections = 4;
  // Ten minutes is far beyond the test's own limits, so a place can become free only because the
  // server gives up an idle connection.
  server.settings.request_deadline = std::chrono::minutes(10);
  server.start().get();
  // Receiving in the third holder makes sure its request has been answered before the next
  // connection comes; otherwise it might still count as busy.
  const std::function<void(int)> holders[] = {
      [](int) {},
      [](int fd) { kelvra_test::send_all(fd, "GET /audio/left/m_left.mp3 HTTP/1.1\r\nHost:"); },
      [](int fd) {
        kelvra_test::send_all(fd, "GET /audio/clip.wav HTTP/1.1\r\nHost: x\r\n\r\n");
        char head[256];
        ::recv(fd, head, sizeof head, 0);  // the answer arrived; the connection stays open
      },
  };
  std::vector<int> held;
  // Four rounds of three kinds make twelve connections for four places, so idle ones must already
  // be displaced while this loop runs.
  for (int round = 0; round < 4; ++round)
    for (const auto& hold : holders) {
      held.push_back(kelvra_test::connect_loopback(server.port));
      hold(held.back());
    }
  const int page = kelvra_test::connect_loopback(server.port);
  kelvra_test::send_all(page, "GET /audio/clip.wav HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  // A bound far below the idle connections' deadline: without a free place the page waits that long.
  timeval limit{30, 0};
  ::setsockopt(page, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  EXPECT_EQ(kelvra_test::parse_answer(kelvra_test::receive_all(page)).body, "RIFF");
  ::close(page);
  // The longest idle ones gave up their places: the first holder is closed by the server.
  EXPECT_TRUE(closed_by_server(held.front(), std::chrono::seconds(30)));
  // The client ends stay open until here, so the close seen above can only have come from the
  // server.
  for (const int fd : held) ::close(fd);
}

// A connection that is answering a request keeps its place: at the bound, a new connection
// waits until the answer is done (here: until its client goes away).
TEST(AudioServer, AConnectionAnsweringARequestKeepsItsPlace) {
  LiveServer server;
  // With a single place, a second connection can be served only by taking the first one's place or
  // by waiting.
  server.settings.max_connections = 1;
  // 1 GiB is far more than the socket buffers hold, so the answer stays in progress for as long as
  // the client doesn't read it all.
  std::filesystem::resize_file(server.tree.served / "clip.wav", 1ull << 30);  // sparse: no disk used
  server.start().get();
  const int busy = kelvra_test::connect_loopback(server.port);
  kelvra_test::send_all(busy, "GET /audio/clip.wav HTTP/1.1\r\nHost: x\r\n\r\n");
  char buffer[65536];
  ASSERT_GT(::recv(busy, buffer, sizeof buffer, 0), 0);  // the answer has begun
  const int waiting = kelvra_test::connect_loopback(server.port);
  kelvra_test::send_all(waiting, "GET /audio/left/m_left.mp3 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  // The busy answer goes on after the new connection arrived: it was not closed to make room.
  std::size_t more = 0;
  // Reading a further 64 MiB shows that the server is still sending. A few bytes would prove
  // little, as they could have been waiting in the buffers since before the second connection.
  while (more < (64u << 20)) {
    const auto n = ::recv(busy, buffer, sizeof buffer, 0);
    ASSERT_GT(n, 0) << "the connection answering a request was closed after " << more << " more bytes";
    more += static_cast<std::size_t>(n);
  }
  ::close(busy);
  // Closing the busy connection frees the only place, and the request that was waiting gets its
  // complete answer.
  EXPECT_EQ(kelvra_test::parse_answer(kelvra_test::receive_all(waiting)).body, thousand_bytes());
  ::close(waiting);
}

namespace {

// How long the threads of a process have been runnable so far (on a processor or waiting for
// one), in nanoseconds: a process that spins is runnable all the time however busy the machine
// is, one that waits for events hardly at all.
long long runnable_ns(pid_t pid) {
  long long total = 0;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream in(task.path() / "schedstat");
    long long on_cpu = 0, waiting = 0;
    if (in >> on_cpu >> waiting) total += on_cpu + waiting;
  }
  return total;
}

// Each open descriptor of the process is one entry in this folder.
std::size_t open_descriptors(pid_t pid) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) ++count;
  return count;
}

// Starts `kelvra-cli serve-audio` on the port over the tree (0 when it cannot be started).
pid_t spawn_cli_audio_server(const AudioTree& tree, std::uint16_t port) {
  // The strings need names of their own: the argument lists hold bare pointers into them, which
  // must stay valid until the process has been started.
  const std::string cli = kelvra_test::cli_path().string();
  const std::string port_text = std::to_string(port);
  const std::string resource_env = "KELVRA_RESOURCE_DIR=" + tree.dir.path().string();
  std::vector<char*> argv{const_cast<char*>(cli.c_str()), const_cast<char*>("serve-audio"),
                          const_cast<char*>("--port"), const_cast<char*>(port_text.c_str()), nullptr};
  // The program gets this environment and nothing else, so settings of the test run cannot reach
  // it. Both lists must end with a null pointer.
  std::vector<char*> envp{const_cast<char*>(resource_env.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so anything but 0 is a failure. On success the
  // caller owns the process and has to end it and wait for it.
  if (posix_spawn(&pid, cli.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return 0;
  return pid;
}

// Asks again until the server answers at all (status 0: no answer), for up to about 5 s.
HttpAnswer get_once_serving(std::uint16_t port, const std::string& target, const std::string& extra_headers = "") {
  HttpAnswer answer;
  // 250 tries with 20 ms between them make the 5 s. An error status ends the loop too, so callers
  // still have to check the status.
  for (int i = 0; i < 250; ++i) {
    answer = kelvra_test::http_get(port, target, extra_headers);
    if (answer.status != 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return answer;
}

}  // namespace

TEST(AudioServer, OutOfDescriptorsItNeitherSpinsNorStopsServing) {
  AudioTree tree;
  const std::uint16_t port = kelvra_test::free_loopback_port();
  const pid_t pid = spawn_cli_audio_server(tree, port);
  ASSERT_NE(pid, 0);
  HttpAnswer answer = get_once_serving(port, "/audio/clip.wav");
  ASSERT_EQ(answer.status, 200);
  // Room for three more descriptors only, then more connections than that.
  const rlimit tight{open_descriptors(pid) + 3, open_descriptors(pid) + 3};
  ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &tight, nullptr), 0);
  std::vector<int> clients;
  for (int i = 0; i < 12; ++i) clients.push_back(kelvra_test::connect_loopback(port));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const long long before = runnable_ns(pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long long runnable = runnable_ns(pid) - before;
  // A spinning server is runnable the whole second (it never waits); one that pauses between
  // tries is runnable for a moment per try (about ten). Half the second keeps the two apart on a
  // busy machine too, where each of those moments includes a wait for a free core.
  EXPECT_LT(runnable, 500'000'000LL) << "the server spun while out of descriptors (runnable " << runnable / 1'000'000 << " ms of 1 s)";
  for (const int fd : clients) ::close(fd);
  answer = get_once_serving(port, "/audio/clip.wav");
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "RIFF");
  ::kill(pid, SIGINT);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

TEST(AudioServer, StartingAgainReplacesTheServerOnTheSamePortAndStopReleasesIt) {
  LiveServer server;
  ASSERT_EQ(server.start().get(), server.port);
  // An idle keep-alive connection to the first server must not hold up its replacement.
  const int idle = kelvra_test::connect_loopback(server.port);
  // The same slot and port are used again, so the first server must have given up the port before
  // the second can listen.
  auto second = server.start();
  // A bounded wait, so a replacement held up by the idle connection fails the test instead of
  // blocking it.
  ASSERT_EQ(second.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(second.get(), server.port);
  EXPECT_EQ(kelvra_test::receive_all(idle), "");  // closed by the first server's stop
  ::close(idle);
  EXPECT_EQ(kelvra_test::http_get(server.port, "/audio/clip.wav").body, "RIFF");

  stop_server(server.slot);
  // -1 means that the connection was refused: the port was free as soon as stop_server returned.
  EXPECT_EQ(kelvra_test::connect_loopback(server.port), -1);
  stop_server(server.slot);  // nothing running: nothing to do
}

// A program the station starts while it serves (a tool, one of WebKit's processes) inherits
// neither the listening socket nor a connection: when the server stops, the port is free and the
// connection closed although that program still runs.
TEST(AudioServer, AProgramStartedWhileServingHoldsNeitherThePortNorAConnection) {
  LiveServer server;
  ASSERT_EQ(server.start().get(), server.port);
  const int kept = kelvra_test::connect_loopback(server.port);
  ASSERT_GE(kept, 0);
  // The answer shows that the server has accepted the connection (kept alive after it).
  kelvra_test::send_all(kept, "HEAD /audio/clip.wav HTTP/1.1\r\nHost: x\r\n\r\n");
  char first[12];
  ASSERT_EQ(::recv(kept, first, sizeof first, MSG_WAITALL), static_cast<ssize_t>(sizeof first));
  EXPECT_EQ(std::string(first, sizeof first), "HTTP/1.1 200");

  const char* argv[] = {"sleep", "60", nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
  stop_server(server.slot);
  EXPECT_TRUE(closed_by_server(kept, std::chrono::seconds(5))) << "the connection stayed open in the program";
  ::close(kept);
  EXPECT_EQ(kelvra_test::connect_loopback(server.port), -1) << "the program holds the listening socket";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

TEST(AudioServer, StopLetsTheRequestInProgressFinish) {
  LiveServer server;
  // 8 MiB is unlikely to fit in the socket buffers, so most of the answer is still to be sent when
  // the stop arrives.
  std::string big(8 * 1024 * 1024, 'x');
  server.tree.dir.write("library/audio/big.mp3", big);
  server.start().get();
  const int fd = kelvra_test::connect_loopback(server.port);
  kelvra_test::send_all(fd, "GET /audio/big.mp3 HTTP/1.1\r\nHost: x\r\n\r\n");
  // Read the first bytes, so the answer is under way, then stop.
  char first[16];
  // MSG_WAITALL makes recv wait for all 16 bytes; the answer is put together below from the whole
  // array.
  ASSERT_GT(::recv(fd, first, sizeof first, MSG_WAITALL), 0);
  // The stop runs on a second thread because this one has to go on reading. If it waited here for
  // the request to finish, nobody would empty the socket and neither side could move.
  std::thread stopper([&] { stop_server(server.slot); });
  const std::string rest = kelvra_test::receive_all(fd);
  stopper.join();
  ::close(fd);
  const auto whole = kelvra_test::parse_answer(std::string(first, sizeof first) + rest);
  EXPECT_EQ(whole.status, 200);
  // The full size shows that the stop didn't cut the answer short, and the refused connection
  // after it that nothing new is accepted.
  EXPECT_EQ(whole.body.size(), big.size());
  EXPECT_EQ(kelvra_test::connect_loopback(server.port), -1);
}

TEST(AudioServer, CommandsAnswerExactly) {
  TempDir resources;
  kelvra_test::ScopedEnv env("KELVRA_RESOURCE_DIR", resources.path().string());
  kelvra_test::CommandHarness commands;
  auto call = [&](std::string_view name) { return commands.reply(name); };
  // Stopping comes first on purpose: with no server running, the command still reports success.
  EXPECT_EQ(call("stop_server"), R"({"data":true,"code":200,"resultMessage":"Server stopped successfully"})");
  EXPECT_EQ(call("start_server"), R"({"data":true,"code":200,"resultMessage":"Server started successfully"})");
  EXPECT_TRUE(commands.slot.take().has_value());  // the running server's stop signal is kept
}

TEST(AudioServer, CliServesUntilInterrupted) {
  AudioTree tree;
  const std::uint16_t port = kelvra_test::free_loopback_port();
  const pid_t pid = spawn_cli_audio_server(tree, port);
  ASSERT_NE(pid, 0);
  const HttpAnswer answer = get_once_serving(port, "/audio/left/m_left.mp3", "Range: bytes=0-9\r\n");
  // A range request shows that the program hands on request headers and finds its files through
  // the resource folder in its environment.
  EXPECT_EQ(answer.status, 206);
  EXPECT_EQ(answer.body, thousand_bytes().substr(0, 10));
  ::kill(pid, SIGINT);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A normal exit with status 0 means that the program handled the interrupt itself; a process
  // killed by the signal would not count as exited.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(kelvra_test::connect_loopback(port), -1);
}
