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
};

}  // namespace

Clock& SteadyClock() {
  static SystemSteadyClock clock;  // stateless
  return clock;
}

}  // namespace qx
