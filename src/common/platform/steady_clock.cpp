/*
 * Provides the process-wide Clock from the standard library: a monotonic millisecond counter for
 * timing and sleeping, and the local wall time taken from the system clock.
 */
#include <chrono>
#include <ctime>
#include <thread>

#include "common/platform/clock.h"

namespace qx {
namespace {

class SystemSteadyClock : public Clock {
 public:
  std::int64_t NowMs() override {
    // The epoch of steady_clock is unspecified, so only differences between readings mean
    // anything.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void SleepMs(std::int64_t ms) override {
    // A zero or negative wait returns at once.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  LocalDateTime LocalTime() override {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    // Whole seconds go to localtime, and the cut-off remainder becomes the millisecond field, 0 to
    // 999 for times after 1970.
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    tm local{};
#ifdef _WIN32
    ::localtime_s(&local, &whole);
#else
    ::localtime_r(&whole, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. tm_wday is 0 for Sunday.
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count()),
            local.tm_wday};
  }
};

}  // namespace

Clock& SteadyClock() {
  // One instance is shared by every caller and built on the first call.
  static SystemSteadyClock clock;  // stateless
  return clock;
}

}  // namespace qx
