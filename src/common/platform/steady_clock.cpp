#include <time.h>

#include <chrono>
#include <thread>

#include "common/platform/clock.h"

namespace qx {
namespace {

class SystemSteadyClock : public Clock {
 public:
  std::int64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void SleepMs(std::int64_t ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  LocalDateTime LocalTime() override {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(now.tv_nsec / 1000000),
            local.tm_wday};
  }
};

}  // namespace

Clock& SteadyClock() {
  static SystemSteadyClock clock;  // stateless
  return clock;
}

}  // namespace qx
