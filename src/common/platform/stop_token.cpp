/*
 * Pause sleeps toward a fixed end time in steps of at most kCheckEveryMs, checking the stop token
 * before each step.
 */
#include "common/platform/stop_token.h"

#include <algorithm>

namespace qx {

bool StopToken::Pause(Clock& clock, std::int64_t ms) const {
  const std::int64_t end = clock.NowMs() + ms;
  for (;;) {
    if (StopRequested()) return false;
    const std::int64_t left = end - clock.NowMs();
    if (left <= 0) return true;
    clock.SleepMs(std::min(left, kCheckEveryMs));
  }
}

}  // namespace qx
