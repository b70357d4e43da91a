#pragma once
// One background worker with its stop token. Stop, and destroying the object, ask the
// worker to stop and wait until it has ended: an owner never leaves a thread running
// behind it, and never kills one.
#include <functional>
#include <memory>
#include <thread>

#include "common/platform/stop_token.h"

namespace qx {

class WorkerThread {
 public:
  WorkerThread() = default;
  ~WorkerThread() { Stop(); }
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts work on a new thread; a worker still running is stopped first.
  void Start(std::function<void(const StopToken&)> work) {
    Stop();
    token_ = std::make_unique<StopToken>();
    thread_ = std::thread([work = std::move(work), token = token_.get()] { work(*token); });
  }

  // Asks the worker to stop, without waiting: owners of many workers ask them all first.
  void RequestStop() {
    if (token_) token_->RequestStop();
  }

  // Asks the worker to stop and waits for it to end.
  void Stop() {
    RequestStop();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::unique_ptr<StopToken> token_;  // lives until the thread is joined
  std::thread thread_;
};

}  // namespace qx
