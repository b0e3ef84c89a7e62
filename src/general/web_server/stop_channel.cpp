/*
 * Passes one stop signal to a callback, whichever side comes first, and the task's end back
 * through a future. The mutex guards the flag and the stored callback, which runs unlocked so that
 * it may use the channel again.
 */
#include "general/web_server/stop_channel.hpp"

namespace app::general::web_server {

void StopChannel::on_stop(std::function<void()> on_stop) {
  std::unique_lock lock(mutex_);
  if (!sent_) {
    on_stop_ = std::move(on_stop);
    return;
  }
  lock.unlock();
  on_stop();
}

void StopChannel::mark_ended() {
  // A second set_value would throw, so repeated calls do nothing.
  std::call_once(ended_once_, [this] { ended_.set_value(); });
}

void StopChannel::send() {
  std::function<void()> notify;
  {
    std::lock_guard lock(mutex_);
    if (sent_) return;
    sent_ = true;
    notify = std::move(on_stop_);
  }
  if (notify) notify();
}

bool StopChannel::wait_ended(std::chrono::milliseconds timeout) {
  return ended_future_.wait_for(timeout) == std::future_status::ready;
}

StopSender::StopSender(std::shared_ptr<StopChannel> channel) : channel_(std::move(channel)) {}

StopSender::~StopSender() { channel_->send(); }

void StopSender::send_and_wait(std::chrono::milliseconds timeout) {
  channel_->send();
  channel_->wait_ended(timeout);
}

}  // namespace app::general::web_server
