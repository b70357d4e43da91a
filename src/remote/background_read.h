#pragma once
// A read that runs on its own thread while its starter goes on: started again only when
// the last run has ended, stopped through its StopToken and joined when the owner goes.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "common/platform/stop_token.h"

namespace qx {

class BackgroundRead {
 public:
  BackgroundRead() = default;
  ~BackgroundRead() { Stop(); }
  BackgroundRead(const BackgroundRead&) = delete;
  BackgroundRead& operator=(const BackgroundRead&) = delete;

  // Starts work unless the last run is still going (false then) or the read was stopped.
  bool Start(std::function<void(const StopToken&)> work);
  bool Running() const { return running_.load(std::memory_order_acquire); }
  // Asks the run to stop and waits for it; no later Start runs anything.
  void Stop();

 private:
  std::mutex mutex_;
  std::atomic<bool> running_{false};
  StopToken stop_;
  std::thread thread_;
};

}  // namespace qx
