#pragma once
// How a worker thread is asked to stop. The window that owns a worker holds the token,
// asks it to stop when it closes and then joins the thread; the worker checks the token
// in every wait, pause and retry loop, so no thread ever has to be killed.
#include <atomic>
#include <cstdint>

#include "common/platform/clock.h"

namespace qx {

class StopToken {
 public:
  // The longest a pause runs before it looks at the token again.
  static constexpr std::int64_t kCheckEveryMs = 50;

  void RequestStop() { stop_.store(true, std::memory_order_release); }
  bool StopRequested() const { return stop_.load(std::memory_order_acquire); }

  // Lets ms pass on the clock in steps of at most kCheckEveryMs; true when the whole
  // time passed, false as soon as a stop is requested (at once when it already was).
  bool Pause(Clock& clock, std::int64_t ms) const;

 private:
  std::atomic<bool> stop_{false};
};

}  // namespace qx
