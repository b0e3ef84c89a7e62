#include "general/web_server/web_server.hpp"

#include <utility>  // before Asio: its awaitable header uses std::exchange

// Asio 1.74 looks for clang's coroutines only in <experimental/coroutine>, which
// libstdc++ does not have; clang with C++20 coroutines works with <coroutine>.
#if defined(__clang__) && defined(__cpp_impl_coroutine) && !defined(BOOST_ASIO_HAS_CO_AWAIT)
#define BOOST_ASIO_HAS_CO_AWAIT 1
#define BOOST_ASIO_HAS_STD_COROUTINE 1
#endif

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iostream>
#include <list>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "general/close_on_exec.hpp"
#include "general/log.hpp"
#include "general/web_server/audio_request.hpp"
#include "general/web_server/file_sender.hpp"

namespace app::general::web_server {

namespace net = boost::asio;
namespace http = boost::beast::http;
using net::awaitable;
using net::use_awaitable;
using net::ip::tcp;

std::filesystem::path audio_folder(const std::filesystem::path& resource_dir) {
  return resource_dir / "library" / "audio";
}

namespace {

// The acceptor and every connection are kept from the programs the station starts.
boost::system::error_code close_on_exec(int fd) {
  const int error = general::set_close_on_exec(fd);
  return error ? boost::system::error_code(error, boost::system::system_category()) : boost::system::error_code();
}

constexpr auto kBindRetryFor = std::chrono::seconds(3);
constexpr auto kBindRetryEvery = std::chrono::milliseconds(25);
constexpr std::size_t kBlockingThreads = 2;
// Sending a body is mostly the kernel's work (on loopback it also delivers to the reader),
// so one network thread per core, up to four, lets answers go out side by side.
std::size_t network_threads() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4); }
constexpr std::uint64_t kRequestBodyLimit = 64 * 1024;

// One open connection; everything in it runs on its own strand (the socket's executor).
// `busy` while a request is being answered; `waiting_since` when it began to wait for its
// next request (both also read by the accept loop, on the server strand). The deadline
// closes the socket when it passes (see watch_deadline); `ended` tells the watcher to stop.
// `evicted` is the accept loop's own mark: it has asked this connection to give up its place.
struct Connection {
  explicit Connection(tcp::socket s) : socket(std::move(s)), deadline(socket.get_executor()) {}
  tcp::socket socket;
  net::steady_timer deadline;
  std::atomic<bool> busy = false;
  std::atomic<std::chrono::steady_clock::rep> waiting_since = std::chrono::steady_clock::now().time_since_epoch().count();
  bool ended = false;
  bool evicted = false;
};

// The network threads run the io_context. The acceptor, the list of connections and the
// accept pause belong to the server strand; each connection has a strand of its own. The
// file opening runs on the blocking pool.
class Server {
 public:
  Server(AudioServerConfig config) : config_(std::move(config)) {}

  bool bind() {
    boost::system::error_code ec;
    const auto address = net::ip::make_address(config_.address, ec);
    if (ec) return report_bind_failure(ec);
    const tcp::endpoint endpoint(address, config_.port);
    const auto give_up = std::chrono::steady_clock::now() + kBindRetryFor;
    for (;;) {
      ec = try_bind(endpoint);
      if (!ec) return true;
      if (ec != net::error::address_in_use || std::chrono::steady_clock::now() >= give_up) return report_bind_failure(ec);
      std::this_thread::sleep_for(kBindRetryEvery);
    }
  }

  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

  // Serves until stop() has run and every connection has ended.
  void run() {
    net::co_spawn(strand_, accept_loop(), net::detached);
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < network_threads(); ++i) helpers.emplace_back([this] { io_.run(); });
    io_.run();
    for (auto& helper : helpers) helper.join();
    blocking_.join();
  }

  // Any thread.
  void stop() {
    net::post(strand_, [this] {
      stopping_ = true;
      boost::system::error_code ignored;
      acceptor_.close(ignored);
      accept_wait_.cancel();
      for (auto& connection : connections_)
        net::post(connection->socket.get_executor(), [connection] {
          boost::system::error_code ignored_too;
          if (!connection->busy) connection->socket.close(ignored_too);
        });
    });
  }

 private:
  using ConnectionPtr = std::shared_ptr<Connection>;

  boost::system::error_code try_bind(const tcp::endpoint& endpoint) {
    boost::system::error_code ec;
    if (acceptor_.is_open()) acceptor_.close(ec);
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) ec = close_on_exec(acceptor_.native_handle());
    if (!ec) acceptor_.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
    return ec;
  }

  bool report_bind_failure(const boost::system::error_code& ec) {
    const std::string text = "audio server: cannot listen on " + config_.address + ":" + std::to_string(config_.port) +
                             ": " + ec.message();
    std::cerr << text << '\n';
    log::error(kModule, text);
    return false;
  }

  // Waits on accept_wait_ until `ready` holds, the stop arrives or `pause` (when given) ends.
  awaitable<void> wait_for_accepting(std::optional<std::chrono::milliseconds> pause) {
    boost::system::error_code ec;
    if (pause) accept_wait_.expires_after(*pause);
    else accept_wait_.expires_at(net::steady_timer::time_point::max());
    co_await accept_wait_.async_wait(net::redirect_error(use_awaitable, ec));
  }

  // The connection that has waited longest for a request and is not answering one (nor
  // already asked to leave); nothing when every connection is answering.
  ConnectionPtr longest_idle() const {
    ConnectionPtr chosen;
    for (const auto& connection : connections_) {
      if (connection->evicted || connection->busy) continue;
      if (!chosen || connection->waiting_since < chosen->waiting_since) chosen = connection;
    }
    return chosen;
  }

  // Closes the connection unless it has begun answering a request meanwhile (it then keeps
  // its place, marked so that it is not chosen again).
  static void evict(const ConnectionPtr& connection) {
    connection->evicted = true;
    net::post(connection->socket.get_executor(), [connection] {
      boost::system::error_code ignored;
      if (!connection->busy) connection->socket.close(ignored);
    });
  }

  awaitable<void> accept_loop() {
    for (;;) {
      // At the bound, a new connection takes the place of the longest idle one (below). Only
      // when no connection is idle (every one answers a request or is already leaving) do
      // further ones wait in the listen queue until one closes; and never are more than
      // twice the bound open while the idle ones leave.
      while (connections_.size() >= config_.max_connections && !stopping_ &&
             (!longest_idle() || connections_.size() >= 2 * config_.max_connections))
        co_await wait_for_accepting(std::nullopt);
      if (stopping_) co_return;
      boost::system::error_code ec;
      tcp::socket socket = co_await acceptor_.async_accept(net::make_strand(io_), net::redirect_error(use_awaitable, ec));
      if (ec) {
        if (stopping_ || !acceptor_.is_open()) co_return;
        // Out of descriptors (or an aborted handshake): the waiting connection stays queued,
        // so accepting again at once would only spin. Pause, then try again.
        co_await wait_for_accepting(config_.accept_retry_pause);
        continue;
      }
      if (stopping_) co_return;  // accepted just before the stop ran: the socket closes here
      if (close_on_exec(socket.native_handle())) continue;  // the socket closes here
      if (connections_.size() >= config_.max_connections)
        if (auto idle = longest_idle()) evict(idle);
      auto connection = std::make_shared<Connection>(std::move(socket));
      // Set before the watcher starts, which would otherwise see the timer's initial
      // expiry (long past) and close the connection at once.
      connection->deadline.expires_after(config_.request_deadline);
      connections_.push_back(connection);
      net::co_spawn(connection->socket.get_executor(), watch_deadline(connection), net::detached);
      net::co_spawn(connection->socket.get_executor(), serve(connection), net::detached);
    }
  }

  // Closes the connection's socket once its deadline has passed (which ends whatever it is
  // waiting for). Moving the deadline wakes the watcher, which then waits again.
  static awaitable<void> watch_deadline(ConnectionPtr connection) {
    while (!connection->ended) {
      boost::system::error_code ec;
      co_await connection->deadline.async_wait(net::redirect_error(use_awaitable, ec));
      if (connection->ended) break;
      if (connection->deadline.expiry() <= net::steady_timer::clock_type::now()) {
        boost::system::error_code ignored;
        connection->socket.close(ignored);
        break;
      }
    }
  }

  awaitable<void> serve(ConnectionPtr connection) {
    tcp::socket& socket = connection->socket;
    boost::beast::flat_buffer buffer;
    for (;;) {
      // A connection that starts after the stop closed the idle ones must not wait for a request.
      if (stopping_) break;
      boost::system::error_code ec;
      http::request_parser<http::string_body> parser;
      parser.body_limit(kRequestBodyLimit);
      connection->waiting_since = std::chrono::steady_clock::now().time_since_epoch().count();
      connection->deadline.expires_after(config_.request_deadline);
      co_await http::async_read(socket, buffer, parser, net::redirect_error(use_awaitable, ec));
      if (ec) {
        if (is_malformed_request(ec)) {
          AudioResponse refusal = handle_rejection(Rejection::InvalidHeader);
          co_await send(*connection, refusal, false, false);
        }
        break;
      }
      connection->busy = true;
      const auto& request = parser.get();
      const bool keep_alive = request.keep_alive() && !stopping_;
      const bool head_only = request.method() == http::verb::head;
      const std::string target(request.target());
      const std::optional<std::string> range = range_of(request);
      AudioResponse response = co_await answer(target, range);
      const bool sent = co_await send(*connection, response, keep_alive, head_only);
      connection->busy = false;
      if (!sent || !keep_alive || stopping_) break;
      // Idle again: an accept loop waiting for an idle connection to make room may go on.
      net::post(strand_, [this] { accept_wait_.cancel(); });
    }
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    connection->ended = true;
    connection->deadline.cancel();
    net::post(strand_, [this, connection] {
      connections_.remove(connection);
      accept_wait_.cancel();  // a place is free again
    });
  }

  static bool is_malformed_request(const boost::system::error_code& ec) {
    return ec.category() == make_error_code(http::error::bad_target).category() && ec != http::error::end_of_stream &&
           ec != http::error::partial_message;
  }

  static std::optional<std::string> range_of(const http::request<http::string_body>& request) {
    const auto it = request.find(http::field::range);
    if (it == request.end()) return std::nullopt;
    return std::string(it->value());
  }

  // The file is opened on the blocking pool; the answer comes back to the network thread.
  // (Arguments by reference: the caller awaits at once and keeps them alive. Named
  // locals instead of temporaries inside co_await expressions keep clear of g++ 12's
  // coroutine temporaries faults.)
  awaitable<AudioResponse> answer(const std::string& target, const std::optional<std::string>& range) {
    std::optional<std::string_view> range_view;
    if (range) range_view = *range;
    const std::filesystem::path& folder = config_.served_folder;
    auto work = [&folder, &target, &range_view]() -> awaitable<AudioResponse> {
      co_return answer_audio_request(folder, target, range_view);
    };
    AudioResponse response = co_await net::co_spawn(blocking_, work, use_awaitable);
    co_return response;
  }

  // Sends the head and, unless the request was HEAD, the body. False when the connection
  // broke or stalled and must not be used again.
  awaitable<bool> send(Connection& connection, AudioResponse& answer, bool keep_alive, bool head_only) {
    http::response<http::empty_body> head{static_cast<http::status>(answer.status), 11};
    for (auto& [name, value] : answer.headers) head.set(name, value);
    head.content_length(answer.content_length());
    head.keep_alive(keep_alive);
    http::response_serializer<http::empty_body> serializer{head};
    boost::system::error_code ec;
    connection.deadline.expires_after(config_.send_stall_deadline);
    co_await http::async_write_header(connection.socket, serializer, net::redirect_error(use_awaitable, ec));
    if (ec) co_return false;
    if (head_only) co_return true;
    if (answer.file) co_return co_await send_file(connection, *answer.file);
    co_await net::async_write(connection.socket, net::buffer(answer.body), net::redirect_error(use_awaitable, ec));
    co_return !ec;
  }

  // The file part straight from the file to the socket. A file that shrank since it was
  // opened ends the connection (the announced length can no longer be kept).
  awaitable<bool> send_file(Connection& connection, FileBody& body) {
    std::uint64_t offset = body.offset;
    std::uint64_t left = body.length;
    connection.socket.native_non_blocking(true);
    while (left > 0) {
      const auto sent = send_file_part(connection.socket.native_handle(), body.file.get(), offset, left);
      if (sent > 0) {
        offset += static_cast<std::uint64_t>(sent);
        left -= static_cast<std::uint64_t>(sent);
        connection.deadline.expires_after(config_.send_stall_deadline);
        continue;
      }
      if (sent == 0) co_return false;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) co_return false;
      boost::system::error_code ec;
      co_await connection.socket.async_wait(tcp::socket::wait_write, net::redirect_error(use_awaitable, ec));
      if (ec) co_return false;
    }
    co_return true;
  }

  AudioServerConfig config_;
  net::io_context io_{static_cast<int>(network_threads())};
  net::strand<net::io_context::executor_type> strand_ = net::make_strand(io_);
  net::thread_pool blocking_{kBlockingThreads};
  tcp::acceptor acceptor_{strand_};
  net::steady_timer accept_wait_{strand_};
  std::list<ConnectionPtr> connections_;
  std::atomic<bool> stopping_ = false;
};

}  // namespace

void WebServer::run_audio_server(AudioServerConfig config, std::shared_ptr<StopChannel> channel) {
  auto server = std::make_shared<Server>(config);
  if (server->bind()) {
    const auto port = server->port();
    log::info(kModule, "Server running at http://" + config.address + ":" + std::to_string(port) + "/");
    if (config.on_listening) config.on_listening(port);
    channel->on_stop([server] { server->stop(); });
    server->run();
    channel->on_stop([] {});  // drops a stop callback that was never used
  }
  server.reset();
  channel->mark_ended();
}

}  // namespace app::general::web_server
