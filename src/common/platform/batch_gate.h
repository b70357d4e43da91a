#pragma once
// Keeps a worker that hands results to another thread in batches at most a few batches
// ahead of it: the worker enters before it hands a batch over, the receiver leaves once it
// has taken the batch. A receiver that takes its time (the user-interface thread between
// input events) is thus never buried under a backlog, and closing the gate releases a
// waiting worker at once, so its owner can join it.
#include <condition_variable>
#include <mutex>

namespace qx {

class BatchGate {
 public:
  explicit BatchGate(int ahead) : ahead_(ahead) {}

  // Waits until fewer than `ahead` batches are on their way, then counts one more; false
  // (at once) when the gate is closed.
  bool Enter() {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return closed_ || onTheirWay_ < ahead_; });
    if (closed_) return false;
    ++onTheirWay_;
    return true;
  }

  // One batch has been taken (or dropped) by the receiver.
  void Leave() {
    {
      std::lock_guard lock(mutex_);
      if (onTheirWay_ > 0) --onTheirWay_;
    }
    room_.notify_all();
  }

  // No more batches: a waiting Enter returns false, and so does every later one.
  void Close() {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
    }
    room_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable room_;
  const int ahead_;
  int onTheirWay_ = 0;
  bool closed_ = false;
};

}  // namespace qx
