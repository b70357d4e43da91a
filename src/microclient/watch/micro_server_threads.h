#pragma once
// MicroServerThreads: the watcher threads of the micro-servers started from 微端管理, one
// per started GEE or LEG server, each with its own copy of the folder. Stopping asks
// every watcher to stop and waits for each to end; no thread is ever killed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/worker_thread.h"
#include "microclient/watch/watch_context.h"

namespace qx {

using Watcher = void (*)(const WatchContext& context);

// PakLoadWatcher for "GEE", LegStartWatcher for "LEG" (letter case ignored); nullptr for
// the kinds that are not watched.
Watcher WatcherOfKind(std::string_view kind);

class MicroServerThreads {
 public:
  // appendLog runs on the user-interface thread, reached through ui.Post.
  MicroServerThreads(Platform& platform, UiPort& ui, std::function<void(const std::string&)> appendLog);
  ~MicroServerThreads() { StopAll(); }
  MicroServerThreads(const MicroServerThreads&) = delete;
  MicroServerThreads& operator=(const MicroServerThreads&) = delete;

  // Starts the kind's watcher on folder (a trailing "\" added); false for a kind without one.
  bool Start(const std::string& folder, std::string_view kind);
  // Asks every watcher to stop, then joins each one; the list is empty afterwards.
  void StopAll();
  std::size_t size() const { return threads_.size(); }

 private:
  Platform& platform_;
  UiPort& ui_;
  std::function<void(const std::string&)> appendLog_;
  std::vector<std::unique_ptr<WorkerThread>> threads_;
};

}  // namespace qx
