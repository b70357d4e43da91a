/*
 * Blocks SIGINT, SIGTERM and SIGHUP on the constructing thread and runs a watcher that turns each
 * one taken with sigtimedwait into a stop request, until the destructor joins it and restores the
 * earlier mask.
 */
#include "cli/interrupt_stop.h"

#include <ctime>

namespace qx::cli {

InterruptStop::InterruptStop(StopToken& stop) {
  sigset_t interrupt;
  sigemptyset(&interrupt);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupt, signal);
  pthread_sigmask(SIG_BLOCK, &interrupt, &previous_);
  watcher_ = std::thread([this, &stop, interrupt] {
    // The timed wait lets the loop recheck done_, so the join never waits for a signal.
    const timespec wait{0, StopToken::kCheckEveryMs * 1000 * 1000};
    while (!done_) {
      if (sigtimedwait(&interrupt, nullptr, &wait) > 0) {
        interrupted_ = true;
        stop.RequestStop();
      }
    }
  });
}

InterruptStop::~InterruptStop() {
  done_ = true;
  watcher_.join();
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace qx::cli
