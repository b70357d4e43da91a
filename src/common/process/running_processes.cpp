/*
 * Keeps one process-wide RunningProcessCache, which is never edited. Writers build a new object
 * and swap the shared pointer under cacheLock, and readers copy the pointer under the lock and
 * read the snapshot afterwards without it. Text helpers count the path lines that lie under a
 * folder and the occurrences of a part in a text.
 */
#include "common/process/running_processes.h"

#include <algorithm>
#include <mutex>

#include "common/paths/comparable_path.h"
#include "common/process/process_ops.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

// The process-wide cache: replaced whole under the lock, read as a shared snapshot.
std::mutex cacheLock;
std::shared_ptr<const RunningProcessCache> cache = std::make_shared<const RunningProcessCache>();

int CountIn(std::string_view text, std::string_view part) {
  int count = 0;
  // The search resumes after each match, so matches do not overlap: "aa" occurs twice in "aaaa".
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

}  // namespace

void RefreshRunningProcesses(Platform& platform) {
  std::vector<ProcessId> windowOwners;
  for (const WindowRecord& window : platform.windows.EnumTopWindows()) windowOwners.push_back(window.processId);
  // Sorted so that each process id can be looked up with binary_search; duplicate owners do no
  // harm.
  std::sort(windowOwners.begin(), windowOwners.end());

  // The slow work of enumerating windows and reading paths runs without the lock; only the swap
  // holds it.
  auto fresh = std::make_shared<RunningProcessCache>();
  fresh->ProcessIds = ListProcesses(platform.processes, false, true).ids;
  for (ProcessId id : fresh->ProcessIds) {
    const std::string line = ProcessModulePath(platform.processes, platform.machine, id) + "\r\n";
    fresh->AllPaths += line;
    if (std::binary_search(windowOwners.begin(), windowOwners.end(), id)) fresh->WindowedPaths += line;
  }
  std::lock_guard lock(cacheLock);
  cache = std::move(fresh);
}

void ReplaceCachedProcessIds(std::vector<ProcessId> ids) {
  std::lock_guard lock(cacheLock);
  // The copy and the swap happen under one lock, so a concurrent refresh cannot be lost between
  // them.
  auto fresh = std::make_shared<RunningProcessCache>(*cache);
  fresh->ProcessIds = std::move(ids);
  cache = std::move(fresh);
}

std::shared_ptr<const RunningProcessCache> RunningProcesses() {
  std::lock_guard lock(cacheLock);
  // The returned pointer keeps its snapshot alive even after a later refresh replaces it.
  return cache;
}

int CountProgramsInFolder(std::string_view pathLines, std::string_view folder) {
  if (folder.empty()) return 0;
  const std::string resolved = ComparablePath(folder);
  int count = 0;
  for (std::size_t start = 0; start < pathLines.size();) {
    std::size_t end = pathLines.find("\r\n", start);
    if (end == std::string_view::npos) end = pathLines.size();
    const std::string_view line = pathLines.substr(start, end - start);
    if (!line.empty() && ComparableIsIn(ComparablePath(line), resolved)) ++count;
    // The +2 skips CR LF. For a last line without CR LF, end is the size, so start passes it and
    // the loop ends.
    start = end + 2;
  }
  return count;
}

int CountOccurrences(std::string_view text, std::string_view part, bool caseSensitive) {
  if (text.empty() || part.empty()) return 0;
  if (caseSensitive) return CountIn(text, part);
  // Both sides are folded, so the count compares case-folded text.
  return CountIn(FoldUtf8Case(text), FoldUtf8Case(part));
}

}  // namespace qx
