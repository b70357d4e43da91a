#pragma once
// RunningProcessCache: which programs run, and which of them own a window, as of the last
// refresh. Callers test a program by counting its full path in the texts.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/platform.h"

namespace qx {

struct RunningProcessCache {
  std::string AllPaths;       // every process's path + CR LF, in process-list order
  std::string WindowedPaths;  // the same for processes that own a top-level window
  std::vector<ProcessId> ProcessIds;
};

// Replaces the process-wide cache as a whole: windows first (their owner processes),
// then the processes, each with ProcessModulePath (an empty path gives an empty line).
void RefreshRunningProcesses(Platform& platform);

// A fresh process list taken elsewhere (to stop programs) replaces the cache's ids; the
// paths stay those of the last refresh.
void ReplaceCachedProcessIds(std::vector<ProcessId> ids);

// The cache of the last refresh (empty before the first); never changed in place.
std::shared_ptr<const RunningProcessCache> RunningProcesses();

// The lines (CR LF ended, as in the cache's texts) of programs that lie below folder, both
// compared resolved (ComparablePath); 0 for an empty folder.
int CountProgramsInFolder(std::string_view pathLines, std::string_view folder);

// Non-overlapping occurrences of part in text; 0 when either is empty. Without case
// sensitivity letters compare by character without case.
int CountOccurrences(std::string_view text, std::string_view part, bool caseSensitive);

}  // namespace qx
