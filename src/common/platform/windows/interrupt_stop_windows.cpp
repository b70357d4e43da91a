// Interrupts on Windows: Ctrl-C, Ctrl-Break and the console's close, logoff and shutdown
// events reach a console control handler, which asks the token to stop. The handler runs
// on a thread of its own; only one InterruptStop lives at a time.
#include <windows.h>

#include <atomic>

#include "common/platform/interrupt_stop.h"

namespace qx {

struct InterruptStop::Watch {
  StopToken* stop = nullptr;
  std::atomic<bool> interrupted{false};
};

namespace {

// The handler has no context argument: the one live watch is reached through this.
std::atomic<InterruptStop::Watch*> activeWatch{nullptr};

BOOL WINAPI OnConsoleEvent(DWORD) {
  InterruptStop::Watch* watch = activeWatch.load();
  if (!watch) return FALSE;
  watch->interrupted = true;
  watch->stop->RequestStop();
  // A closing console ends the process once the handler returns: give the command the
  // time Windows allows to clean up.
  return TRUE;
}

}  // namespace

InterruptStop::InterruptStop(StopToken& stop) : watch_(std::make_unique<Watch>()) {
  watch_->stop = &stop;
  activeWatch = watch_.get();
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptStop::~InterruptStop() {
  ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  activeWatch = nullptr;
}

bool InterruptStop::Interrupted() const { return watch_->interrupted; }

}  // namespace qx
