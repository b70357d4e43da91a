/*
 * Start and Stop are serialized by mutex_. running_ is set before the thread starts and cleared by
 * the thread when work returns, so Running turns false before the thread is joined.
 */
#include "remote/background_read.h"

namespace qx {

bool BackgroundRead::Start(std::function<void(const StopToken&)> work) {
  std::lock_guard lock(mutex_);
  if (stop_.StopRequested() || Running()) return false;
  // A std::thread that is still joinable must be joined before it is assigned a new thread, or the
  // program terminates.
  if (thread_.joinable()) thread_.join();  // ended: only the thread is left
  running_.store(true, std::memory_order_release);
  thread_ = std::thread([this, work = std::move(work)] {
    work(stop_);
    running_.store(false, std::memory_order_release);
  });
  return true;
}

void BackgroundRead::Stop() {
  std::lock_guard lock(mutex_);
  // stop_ is never reset, so every later Start returns false.
  stop_.RequestStop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace qx
