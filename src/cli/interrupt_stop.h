#pragma once
// Ctrl-C, SIGTERM and a closed terminal (SIGHUP) as a stop request: while an InterruptStop
// lives, these signals do not end the program but ask the token to stop, so a long
// command ends cleanly (files as they were, temporary files and archivers gone) instead
// of being killed half-way. Made on the thread that then starts the workers, before it
// starts them: threads inherit the blocked signals, and one watcher thread takes them
// with sigtimedwait, so no signal handler runs at all.
#include <signal.h>

#include <atomic>
#include <thread>

#include "common/platform/stop_token.h"

namespace qx::cli {

class InterruptStop {
 public:
  explicit InterruptStop(StopToken& stop);
  ~InterruptStop();
  InterruptStop(const InterruptStop&) = delete;
  InterruptStop& operator=(const InterruptStop&) = delete;

  bool Interrupted() const { return interrupted_; }

 private:
  sigset_t previous_{};
  std::atomic<bool> done_{false}, interrupted_{false};
  std::thread watcher_;
};

}  // namespace qx::cli
