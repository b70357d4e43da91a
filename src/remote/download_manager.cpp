/*
 * Keeps one Job per slot in jobs_, holding that download's last status and its thread. Start
 * refuses while the slot's job is still running, and replaces a finished job. Every report is
 * stored and passed to listener_ under mutex_, which is why SetListener can promise that an old
 * listener is not called after it returns.
 */
#include "remote/download_manager.h"

#include <vector>

#include "common/text/gbk.h"

namespace qx {

DownloadManager::~DownloadManager() { StopAll(); }

std::string DownloadSlot(const DownloadOrder& order) {
  // No path starts with a line break, and no notice name or address holds one.
  if (order.localPath.empty()) return "\n" + order.name + "\n" + order.url;
  return FoldUtf8Case(order.localPath);
}

bool DownloadManager::Start(const DownloadOrder& order, Finished finished) {
  std::thread ended;  // the thread of an earlier download in the slot, past its last report
  {
    std::lock_guard lock(mutex_);
    if (stop_.StopRequested()) return false;
    const std::string slot = DownloadSlot(order);
    std::unique_ptr<Job>& job = jobs_[slot];
    if (job && job->status.running) return false;
    // running false means the old thread is past its last report. It is joined outside the lock,
    // after the new thread has started.
    if (job) ended = std::move(job->thread);
    job = std::make_unique<Job>();
    job->status.status = "初始化中";
    Job* running = job.get();
    // running points into the Job owned by the map; the Job is replaced only after this thread has
    // reported running false.
    running->thread = std::thread([this, order, slot, running, finished = std::move(finished)] {
      const DownloadStatus last = RunDownload(order, stop_, [&](const DownloadStatus& status) {
        std::lock_guard lock(mutex_);
        running->status = status;
        if (listener_) listener_(slot, status);
      });
      if (finished) finished(last);
    });
  }
  if (ended.joinable()) ended.join();
  return true;
}

bool DownloadManager::Running(const std::string& slot) const {
  std::lock_guard lock(mutex_);
  const auto it = jobs_.find(slot);
  return it != jobs_.end() && it->second->status.running;
}

DownloadStatus DownloadManager::StatusOf(const std::string& slot) const {
  std::lock_guard lock(mutex_);
  const auto it = jobs_.find(slot);
  if (it == jobs_.end()) {
    DownloadStatus none;
    // An unknown slot reports running false, so it never counts as busy.
    none.running = false;
    return none;
  }
  return it->second->status;
}

void DownloadManager::SetListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void DownloadManager::StopAll() {
  stop_.RequestStop();
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    // Threads are moved out under the lock and joined after it is released, because each
    // download's reports take mutex_ and could not finish while it is held.
    for (auto& [key, job] : jobs_)
      if (job->thread.joinable()) threads.push_back(std::move(job->thread));
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace qx
