// A load client for the loopback audio server bench that does not copy answer bodies:
// each connection (one thread each) sends GET requests over a kept-alive connection
// (reconnecting when the server closes it), reads the head, and discards the body inside
// the kernel (recv with MSG_TRUNC). wrk reads every byte into user space in 8 KB steps,
// which on a small machine makes the client, not the server, the bottleneck.
//
//   bench_http_drain --port N --path /audio/clip.mp3 [--connections 16] [--seconds 10] [--status 200]
//
// Prints answers, bytes per second, answers with another status, and failures.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "general/send_without_sigpipe.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::uint16_t port = 0;
  std::string path = "/";
  int connections = 16;
  int seconds = 10;
  unsigned status = 200;
};

struct Tally {
  std::atomic<std::uint64_t> answers{0};
  std::atomic<std::uint64_t> bytes{0};
  std::atomic<std::uint64_t> wrong_status{0};
  std::atomic<std::uint64_t> failures{0};
};

struct Head {
  unsigned status = 0;
  std::uint64_t content_length = 0;
  bool closes = false;        // HTTP/1.0 or "Connection: close"
  std::size_t size = 0;       // bytes of the head, blank line included
};

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::optional<std::uint64_t> header_number(std::string_view head, std::string_view name) {
  const auto at = head.find(name);
  if (at == std::string_view::npos) return std::nullopt;
  auto value = head.substr(at + name.size());
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  std::uint64_t number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec != std::errc{}) return std::nullopt;
  return number;
}

// The head at the start of `text` (lower-cased), once it is complete.
std::optional<Head> parse_head(std::string_view text) {
  const auto end = text.find("\r\n\r\n");
  if (end == std::string_view::npos) return std::nullopt;
  const std::string head = lower(text.substr(0, end + 2));
  Head parsed;
  parsed.size = end + 4;
  if (head.size() < 12 || head.compare(0, 5, "http/") != 0) return Head{};
  std::from_chars(head.data() + 9, head.data() + 12, parsed.status);
  parsed.content_length = header_number(head, "\r\ncontent-length:").value_or(0);
  parsed.closes = head.compare(0, 8, "http/1.0") == 0 || head.find("\r\nconnection: close") != std::string::npos;
  return parsed;
}

int connect_to(std::uint16_t port) {
  const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (sock < 0) return -1;
  // A server that stops answering fails the exchange instead of holding the client.
  const timeval limit{10, 0};
  ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(sock);
    return -1;
  }
  return sock;
}

bool send_all(int sock, std::string_view data) {
  while (!data.empty()) {
    const auto sent = app::general::send_without_sigpipe(sock, data.data(), data.size());
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// One request and its answer; false when the connection failed.
bool exchange(int sock, const std::string& request, const Options& options, Tally& tally, bool& closes) {
  if (!send_all(sock, request)) return false;
  char buffer[8192];
  std::size_t have = 0;
  std::optional<Head> head;
  while (!(head = parse_head(std::string_view(buffer, have)))) {
    if (have == sizeof buffer) return false;
    const auto got = ::recv(sock, buffer + have, sizeof buffer - have, 0);
    if (got <= 0) return false;
    have += static_cast<std::size_t>(got);
  }
  if (head->status == 0) return false;
  // Body bytes that came with the head are already read; the rest is dropped unread.
  const std::uint64_t early = have - head->size;
  std::uint64_t left = head->content_length > early ? head->content_length - early : 0;
  while (left > 0) {
    const auto dropped = ::recv(sock, nullptr, static_cast<std::size_t>(std::min<std::uint64_t>(left, 1u << 30)), MSG_TRUNC);
    if (dropped <= 0) return false;
    left -= static_cast<std::uint64_t>(dropped);
  }
  tally.answers++;
  tally.bytes += head->size + head->content_length;
  if (head->status != options.status) tally.wrong_status++;
  closes = head->closes;
  return true;
}

void run_connection(const Options& options, Clock::time_point until, Tally& tally) {
  const std::string request = "GET " + options.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  int sock = -1;
  while (Clock::now() < until) {
    if (sock < 0 && (sock = connect_to(options.port)) < 0) {
      tally.failures++;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    bool closes = false;
    if (!exchange(sock, request, options, tally, closes)) tally.failures++;
    else if (!closes) continue;
    ::close(sock);
    sock = -1;
  }
  if (sock >= 0) ::close(sock);
}

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--port") options.port = static_cast<std::uint16_t>(std::stoul(value));
    else if (name == "--path") options.path = value;
    else if (name == "--connections") options.connections = std::stoi(value);
    else if (name == "--seconds") options.seconds = std::stoi(value);
    else if (name == "--status") options.status = static_cast<unsigned>(std::stoul(value));
    else return std::nullopt;
  }
  if (argc % 2 == 0 || options.port == 0 || options.connections < 1 || options.seconds < 1) return std::nullopt;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse_options(argc, argv);
  if (!options) {
    std::fputs("usage: bench_http_drain --port N --path P [--connections C] [--seconds S] [--status 200]\n", stderr);
    return 64;
  }
  Tally tally;
  const auto start = Clock::now();
  const auto until = start + std::chrono::seconds(options->seconds);
  std::vector<std::thread> connections;
  for (int i = 0; i < options->connections; ++i)
    connections.emplace_back([&] { run_connection(*options, until, tally); });
  for (auto& connection : connections) connection.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("answers: %llu in %.2f s\n", static_cast<unsigned long long>(tally.answers.load()), seconds);
  std::printf("bytes per second: %.0f\n", static_cast<double>(tally.bytes.load()) / seconds);
  std::printf("wrong statuses: %llu\n", static_cast<unsigned long long>(tally.wrong_status.load()));
  std::printf("failures: %llu\n", static_cast<unsigned long long>(tally.failures.load()));
  return 0;
}
