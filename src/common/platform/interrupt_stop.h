#pragma once
// Ctrl-C, a request to end (SIGTERM, a console close) and a closed terminal as a stop
// request: while an InterruptStop lives, these do not end the program but ask the token
// to stop, so a long command ends cleanly (files as they were, temporary files and
// archivers gone) instead of being killed half-way. Made on the thread that then starts
// the workers, before it starts them (on Linux threads inherit the blocked signals, and
// one watcher thread takes them, so no signal handler runs at all).
#include <memory>

#include "common/platform/stop_token.h"

namespace qx {

class InterruptStop {
 public:
  explicit InterruptStop(StopToken& stop);
  ~InterruptStop();
  InterruptStop(const InterruptStop&) = delete;
  InterruptStop& operator=(const InterruptStop&) = delete;

  bool Interrupted() const;

  struct Watch;  // the system's part, known to the platform layer only

 private:
  std::unique_ptr<Watch> watch_;
};

}  // namespace qx
