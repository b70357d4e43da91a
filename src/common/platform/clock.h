#pragma once
// Milliseconds that pass: the operations that wait ask this clock, so tests can run them
// on a clock that only moves when asked to sleep.
#include <cstdint>

namespace qx {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMs() = 0;  // a monotonic tick count
  virtual void SleepMs(std::int64_t ms) = 0;
};

// The system's monotonic clock.
Clock& SteadyClock();

}  // namespace qx
