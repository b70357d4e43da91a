// Interrupts on Linux: the signals are blocked and taken by one watcher thread with
// sigtimedwait.
#include <signal.h>

#include <atomic>
#include <ctime>
#include <thread>

#include "common/platform/interrupt_stop.h"

namespace qx {

struct InterruptStop::Watch {
  sigset_t previous{};
  std::atomic<bool> done{false}, interrupted{false};
  std::thread watcher;
};

InterruptStop::InterruptStop(StopToken& stop) : watch_(std::make_unique<Watch>()) {
  sigset_t interrupt;
  sigemptyset(&interrupt);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupt, signal);
  // The signals are blocked before the thread starts, so the watcher inherits the mask;
  // sigtimedwait only takes signals that are blocked.
  pthread_sigmask(SIG_BLOCK, &interrupt, &watch_->previous);
  // stop is held by reference and must outlive this object.
  watch_->watcher = std::thread([watch = watch_.get(), &stop, interrupt] {
    // The timeout bounds how long the destructor's join waits after done is set.
    const timespec wait{0, StopToken::kCheckEveryMs * 1000 * 1000};
    while (!watch->done) {
      if (sigtimedwait(&interrupt, nullptr, &wait) > 0) {
        watch->interrupted = true;
        stop.RequestStop();
      }
    }
  });
}

InterruptStop::~InterruptStop() {
  watch_->done = true;
  watch_->watcher.join();
  // The mask is restored after the join, so a signal that arrives in between stays pending until
  // the previous mask lets it through.
  pthread_sigmask(SIG_SETMASK, &watch_->previous, nullptr);
}

bool InterruptStop::Interrupted() const { return watch_->interrupted; }

}  // namespace qx
