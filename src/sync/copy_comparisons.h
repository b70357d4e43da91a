#pragma once
// The byte comparisons of a folder sync, run ahead of the walk that copies: each source
// file is read once and compared with its copy in every installation at the same time, on
// two threads (one file each), in the order the walk will ask for them. The walk asks
// for a result and waits only while that file is still being compared.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "common/platform/stop_token.h"

namespace qx {

// A source file and its copies, host paths as the walk builds them.
struct CopyCheck {
  std::string source;
  std::vector<std::string> copies;
};

class CopyComparisons {
 public:
  // Starts comparing at once; a stop of outer ends the comparing too.
  CopyComparisons(std::vector<CopyCheck> checks, const StopToken& outer);
  // Stops the threads (the file being compared is left at its next block) and waits for
  // them.
  ~CopyComparisons();
  CopyComparisons(const CopyComparisons&) = delete;
  CopyComparisons& operator=(const CopyComparisons&) = delete;

  // Whether copy holds source's bytes, once compared; nullopt for a pair that was never
  // asked for, or when the comparing was stopped before it.
  std::optional<bool> Same(const std::string& source, const std::string& copy);

 private:
  static constexpr int kThreads = 2;

  void Work();
  bool Stopped() const { return own_.StopRequested() || outer_.StopRequested(); }

  std::vector<CopyCheck> checks_;
  std::unordered_map<std::string, std::size_t> bySource_;
  std::vector<std::vector<bool>> results_;  // per check, per copy; written before done_ is set
  std::vector<bool> done_;                  // guarded by mutex_
  std::vector<bool> dropped_;               // left unread after a stop; guarded by mutex_
  std::size_t next_ = 0;                    // the next check a thread takes; guarded by mutex_
  std::mutex mutex_;
  std::condition_variable finished_;
  StopToken own_;
  const StopToken& outer_;
  std::vector<std::thread> threads_;
};

}  // namespace qx
