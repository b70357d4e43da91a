#pragma once
// Waiting without freezing the user interface: the GUI's events are processed while the
// time passes (in the command line the event processing does nothing).
#include <cstdint>

namespace qx {

class Clock;
class UiPort;

// Returns after ms milliseconds; the user interface's events are processed after each
// short wake-up meanwhile.
void PauseResponsive(UiPort& ui, Clock& clock, std::int64_t ms);

// Dispatches the events waiting for the user interface, then returns.
void PumpMessages(UiPort& ui);

}  // namespace qx
