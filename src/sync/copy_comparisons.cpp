/*
 * Starts up to two worker threads that take checks in list order from a shared counter. Each
 * thread compares a source with its copies and records the result under the mutex. Same finds a
 * source's check, waits on the condition variable until that check is done, and answers from it.
 * After a stop, from the destructor or the outer token, the workers mark the remaining checks as
 * dropped instead of leaving them, so every waiting Same call returns.
 */
#include "sync/copy_comparisons.h"

#include <algorithm>

#include "sync/file_facts.h"

namespace qx {

CopyComparisons::CopyComparisons(std::vector<CopyCheck> checks, const StopToken& outer)
    : checks_(std::move(checks)),
      results_(checks_.size()),
      done_(checks_.size(), false),
      dropped_(checks_.size(), false),
      outer_(outer) {
  // If a source is listed twice, emplace keeps the index of its first check.
  for (std::size_t i = 0; i < checks_.size(); ++i) bySource_.emplace(checks_[i].source, i);
  // Fewer checks than kThreads start fewer threads; with no checks none start, and Same answers
  // nullopt for every pair.
  const int threads = static_cast<int>(std::min<std::size_t>(kThreads, checks_.size()));
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

CopyComparisons::~CopyComparisons() {
  // The threads see the stop between blocks and only mark what is left, so the joins do not wait
  // for the whole list.
  own_.RequestStop();
  for (std::thread& thread : threads_) thread.join();
}

void CopyComparisons::Work() {
  const auto stopped = [this] { return Stopped(); };
  for (;;) {
    std::size_t index = 0;
    {
      const std::lock_guard lock(mutex_);
      if (next_ == checks_.size()) return;
      index = next_++;
    }
    // After a stop the rest is only marked, so no caller waits on a check never made.
    const bool drop = Stopped();
    std::vector<bool> same;
    if (!drop) same = SameBytesAsSource(checks_[index].source, checks_[index].copies, stopped);
    {
      const std::lock_guard lock(mutex_);
      results_[index] = std::move(same);
      // Stopped is asked again because a comparison cut short by a stop returns all false, which
      // must not be read as a real answer.
      dropped_[index] = drop || Stopped();
      done_[index] = true;
    }
    finished_.notify_all();
  }
}

// The lookup takes no lock because bySource_ and checks_ are written only in the constructor.
std::optional<bool> CopyComparisons::Same(const std::string& source, const std::string& copy) {
  const auto found = bySource_.find(source);
  if (found == bySource_.end()) return std::nullopt;
  const std::size_t index = found->second;
  const std::vector<std::string>& copies = checks_[index].copies;
  const auto at = std::find(copies.begin(), copies.end(), copy);
  if (at == copies.end()) return std::nullopt;
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return done_[index]; });
  if (dropped_[index]) return std::nullopt;
  return results_[index][static_cast<std::size_t>(at - copies.begin())];
}

}  // namespace qx
