#include "common/window/timing.h"

#include <algorithm>

#include "common/platform/clock.h"
#include "common/ui/ui_port.h"

namespace qx {
namespace {

constexpr std::int64_t kWakeUpMs = 10;  // how often events are looked at during a pause

}  // namespace

void PauseResponsive(UiPort& ui, Clock& clock, std::int64_t ms) {
  const std::int64_t deadline = clock.NowMs() + std::max<std::int64_t>(ms, 0);
  for (std::int64_t now = clock.NowMs(); now < deadline; now = clock.NowMs()) {
    clock.SleepMs(std::min(kWakeUpMs, deadline - now));
    ui.ProcessEvents();
  }
}

void PumpMessages(UiPort& ui) { ui.ProcessEvents(); }

}  // namespace qx
