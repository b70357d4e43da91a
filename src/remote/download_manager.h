#pragma once
// The downloads of the process: each on its own thread, one at a time per slot, going on
// when the window that started them closes, and stopped (targets untouched) when the
// manager is destroyed at the program's end.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "common/platform/stop_token.h"
#include "remote/download_job.h"

namespace qx {

// The slot of a download. A file with a local path has the slot of that path, whatever the
// spelling of its letters (one file on Windows); one without a local path has a slot of its
// own, by its name and address, so such files neither wait for nor show each other.
std::string DownloadSlot(const DownloadOrder& order);

class DownloadManager {
 public:
  // (slot, status) after every change, on a download thread.
  using Listener = std::function<void(const std::string& slot, const DownloadStatus& status)>;
  // The final status of one download, on its thread.
  using Finished = std::function<void(const DownloadStatus& status)>;

  DownloadManager() = default;
  ~DownloadManager();
  DownloadManager(const DownloadManager&) = delete;
  DownloadManager& operator=(const DownloadManager&) = delete;

  // Starts the order on a new thread; false (nothing started) while a download of the same
  // slot runs.
  bool Start(const DownloadOrder& order, Finished finished = {});
  bool Running(const std::string& slot) const;
  // The last status of the download in slot; an empty status text when none ran.
  DownloadStatus StatusOf(const std::string& slot) const;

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
  mutable std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Job>> jobs_;
  Listener listener_;
  StopToken stop_;
};

}  // namespace qx
