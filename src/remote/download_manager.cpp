#include "remote/download_manager.h"

#include <vector>

#include "common/text/gbk.h"

namespace qx {

DownloadManager::~DownloadManager() { StopAll(); }

// One file is reached by every spelling of its name, as on Windows.
std::string DownloadManager::KeyOf(const std::string& localPath) { return FoldUtf8Case(localPath); }

bool DownloadManager::Start(const DownloadOrder& order, Finished finished) {
  std::thread ended;  // the thread of an earlier download into the path, past its last report
  {
    std::lock_guard lock(mutex_);
    if (stop_.StopRequested()) return false;
    std::unique_ptr<Job>& job = jobs_[KeyOf(order.localPath)];
    if (job && job->status.running) return false;
    if (job) ended = std::move(job->thread);
    job = std::make_unique<Job>();
    job->status.status = "初始化中";
    Job* running = job.get();
    running->thread = std::thread([this, order, running, finished = std::move(finished)] {
      const DownloadStatus last = RunDownload(order, stop_, [&](const DownloadStatus& status) {
        std::lock_guard lock(mutex_);
        running->status = status;
        if (listener_) listener_(order.localPath, status);
      });
      if (finished) finished(last);
    });
  }
  if (ended.joinable()) ended.join();
  return true;
}

bool DownloadManager::Running(const std::string& localPath) const {
  std::lock_guard lock(mutex_);
  const auto it = jobs_.find(KeyOf(localPath));
  return it != jobs_.end() && it->second->status.running;
}

DownloadStatus DownloadManager::StatusOf(const std::string& localPath) const {
  std::lock_guard lock(mutex_);
  const auto it = jobs_.find(KeyOf(localPath));
  if (it == jobs_.end()) {
    DownloadStatus none;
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
    for (auto& [key, job] : jobs_)
      if (job->thread.joinable()) threads.push_back(std::move(job->thread));
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace qx
