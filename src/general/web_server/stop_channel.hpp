#pragma once
// A one-shot stop channel between start_server/stop_server and a running server. The
// sender stops the server when it sends, or when its last copy is destroyed; the
// receiver side tells the sender when the server's task has ended.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

namespace app::general::web_server {

class StopChannel {
 public:
  // Receiver side: runs `on_stop` once the stop is sent (at once if it already was).
  void on_stop(std::function<void()> on_stop);
  // Receiver side: the server's task has ended.
  void mark_ended();

  // Sender side.
  void send();
  bool wait_ended(std::chrono::milliseconds timeout);

 private:
  std::mutex mutex_;
  bool sent_ = false;
  std::function<void()> on_stop_;
  std::promise<void> ended_;
  std::shared_future<void> ended_future_ = ended_.get_future().share();
  std::once_flag ended_once_;
};

// The sender held in ServerShutdownSlot: sending stops the server, then waits briefly
// until its listener is released and its open requests are done; destroying the last
// copy without sending also stops the server (without waiting).
class StopSender {
 public:
  explicit StopSender(std::shared_ptr<StopChannel> channel);
  ~StopSender();
  StopSender(const StopSender&) = delete;
  StopSender& operator=(const StopSender&) = delete;

  void send_and_wait(std::chrono::milliseconds timeout);

 private:
  std::shared_ptr<StopChannel> channel_;
};

}  // namespace app::general::web_server
