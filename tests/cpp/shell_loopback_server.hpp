/*
 * Runs one background thread that accepts a client, reads its request, records it, answers and
 * closes, then takes the next. Clients are served strictly one at a time. The test's thread shares
 * the request list with it under a mutex, and the stop flag and connection count as atomics. Short
 * poll time-outs let the thread notice the stop flag even when no client comes.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the shell's tests: records every request it
// reads and answers each with a fixed status and body (or never answers, for time-outs).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvra_test {

class LoopbackServer {
 public:
  explicit LoopbackServer(int status = 200, std::string body = "ok", bool answer = true)
      : status_(status), body_(std::move(body)), answer_(answer) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zero-initialised, so the port is 0 and the system picks a free one; getsockname reads it
    // back for port_.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, when the socket already listens and port_ is set, so a client may connect as
    // soon as the constructor returns.
    thread_ = std::thread([this] { serve(); });
  }
  // The join comes before the close because the thread still uses fd_ until it sees stop_.
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }

  int port() const { return port_; }
  std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  int connections() const { return connections_; }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      ++connections_;
      std::string request = read_request(client);
      {
        // Recorded before the reply is written, so a client that has its answer will find its
        // request in requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      if (answer_) {
        const std::string reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: " +
                                  std::to_string(body_.size()) + "\r\nX-Reply: yes\r\nConnection: close\r\n\r\n" + body_;
        [[maybe_unused]] auto n = ::write(client, reply.data(), reply.size());
      } else {
        // Holds the connection open without a reply, discarding further bytes, until the client
        // closes it or the server stops.
        while (!stop_) {
          pollfd c{client, POLLIN, 0};
          if (::poll(&c, 1, 50) > 0) {
            char b[256];
            if (::read(client, b, sizeof b) <= 0) break;
          }
        }
      }
      ::close(client);
    }
  }

  // Reads until the headers and the announced body are in, the client closes, or 2 seconds pass
  // without data; then returns what has come. With the blank line at offset 80 and Content-Length
  // 20, wanted is 80 + 4 + 20 = 104 bytes.
  static std::string read_request(int client) {
    std::string data;
    char buffer[4096];
    std::size_t wanted = std::string::npos;
    while (true) {
      pollfd c{client, POLLIN, 0};
      if (::poll(&c, 1, 2000) <= 0) break;
      const ssize_t n = ::read(client, buffer, sizeof buffer);
      if (n <= 0) break;
      data.append(buffer, static_cast<std::size_t>(n));
      const auto end = data.find("\r\n\r\n");
      if (end != std::string::npos && wanted == std::string::npos) {
        std::size_t length = 0;
        const auto at = data.find("Content-Length: ");
        // Only a match before the blank line counts, so the same text in a body is ignored; 16 is
        // the length of "Content-Length: ".
        if (at != std::string::npos && at < end) length = std::stoul(data.substr(at + 16));
        wanted = end + 4 + length;
      }
      if (wanted != std::string::npos && data.size() >= wanted) break;
    }
    return data;
  }

  int status_;
  std::string body_;
  bool answer_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace kelvra_test
