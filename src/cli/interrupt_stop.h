#pragma once
// Ctrl-C as a stop request: while an InterruptStop lives, SIGINT does not end the program
// but asks the token to stop, so a long command ends cleanly (files as they were) instead
// of being killed half-way. Made on the thread that then starts the workers, before it
// starts them: threads inherit the blocked signal, and one watcher thread takes it.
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
