/*
 * Maps a server kind to its watcher function and keeps one WorkerThread per started watcher. Each
 * thread gets its own WatchContext holding the shared platform, UI port and log callback plus its
 * own folder. StopAll, which the destructor also calls, asks every thread to stop before dropping
 * the list.
 */
#include "microclient/watch/micro_server_threads.h"

#include "common/paths/host_path.h"
#include "common/text/gbk.h"
#include "microclient/micro_page.h"
#include "microclient/watch/leg_start_watcher.h"
#include "microclient/watch/pak_load_watcher.h"

namespace qx {

Watcher WatcherOfKind(std::string_view kind) {
  // Kinds are compared ignoring letter case, so "gee" and "GEE" both get PakLoadWatcher.
  if (EqualsNoCaseUtf8(kind, kKindGee)) return PakLoadWatcher;
  if (EqualsNoCaseUtf8(kind, kKindLeg)) return LegStartWatcher;
  return nullptr;
}

MicroServerThreads::MicroServerThreads(Platform& platform, UiPort& ui,
                                       std::function<void(const std::string&)> appendLog)
    : platform_(platform), ui_(ui), appendLog_(std::move(appendLog)) {}

bool MicroServerThreads::Start(const std::string& folder, std::string_view kind) {
  const Watcher watcher = WatcherOfKind(kind);
  if (!watcher) return false;
  auto thread = std::make_unique<WorkerThread>();
  // platform and ui are captured by reference, so they must outlive every thread; StopAll in the
  // destructor ends the threads before this object goes.
  thread->Start([watcher, &platform = platform_, &ui = ui_, append = appendLog_,
                 folder = WithTrailingBackslash(folder)](const StopToken& stop) {
    watcher(WatchContext{platform, stop, folder, ui, append});
  });
  threads_.push_back(std::move(thread));
  return true;
}

void MicroServerThreads::StopAll() {
  // Every watcher is asked first, so they wind down together rather than one by one.
  for (auto& thread : threads_) thread->RequestStop();
  // Dropping the list releases each WorkerThread only after every stop request has already been
  // sent.
  threads_.clear();
}

}  // namespace qx
