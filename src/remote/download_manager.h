#pragma once
// The downloads of the process: each on its own thread, one at a time per local path,
// going on when the window that started them closes, and stopped (targets untouched) when
// the manager is destroyed at the program's end.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "common/platform/stop_token.h"
#include "remote/download_job.h"

namespace qx {

class DownloadManager {
 public:
  // (local path, status) after every change, on a download thread.
  using Listener = std::function<void(const std::string& localPath, const DownloadStatus& status)>;
  // The final status of one download, on its thread.
  using Finished = std::function<void(const DownloadStatus& status)>;

  DownloadManager() = default;
  ~DownloadManager();
  DownloadManager(const DownloadManager&) = delete;
  DownloadManager& operator=(const DownloadManager&) = delete;

  // Starts the order on a new thread; false (nothing started) while a download into the same
  // local path runs.
  bool Start(const DownloadOrder& order, Finished finished = {});
  bool Running(const std::string& localPath) const;
  // The last status of the download into localPath; an empty status text when none ran.
  DownloadStatus StatusOf(const std::string& localPath) const;

  // The one listener (the open download window); an empty one detaches it. Once this
  // returns, the old listener is not called again.
  void SetListener(Listener listener);

  // Stops every download and waits for their threads.
  void StopAll();

 private:
  struct Job {
    DownloadStatus status;
    std::thread thread;
  };
  static std::string KeyOf(const std::string& localPath);

  mutable std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Job>> jobs_;
  Listener listener_;
  StopToken stop_;
};

}  // namespace qx
