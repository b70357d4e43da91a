/*
 * Handlers that change the plain SyncPage data. Dropped paths replace the path list and choose the
 * first as the source; choosing a path analyses it and rebuilds the rows; the tick actions change
 * every row.
 */
#include "sync/sync_page.h"

#include <algorithm>

#include "common/filesys/path_names.h"
#include "common/ui/ui_port.h"

namespace qx {

bool SyncToolBarActive(const SyncPage& page) { return page.source.HasInstallation() && !page.syncing; }

void DropSyncPaths(SyncPage& page, const std::vector<std::string>& dropped, UiPort& ui) {
  std::vector<std::string> paths;
  for (const std::string& entry : dropped) {
    for (std::size_t start = 0; start < entry.size();) {
      // Example: an entry C:\a CR LF D:\b gives C:\a (end 4, start 6), then D:\b (end 10 = size,
      // start 12), and the loop stops.
      const std::size_t end = std::min(entry.find("\r\n", start), entry.size());
      const std::string path = entry.substr(start, end - start);
      start = end + 2;
      if (path.empty()) continue;
      if (IsDrivePath(path))
        paths.push_back(path);
      else
        ui.ShowNotice(std::string(kNotOnDriveNotice) + path);
    }
  }
  // A drop with no path on a drive leaves the current list and source unchanged.
  if (paths.empty()) return;
  page.同步文件路径组 = std::move(paths);
  ChooseSyncPath(page, 0);
}

void ChooseSyncPath(SyncPage& page, int index) {
  // An index outside the list is ignored.
  if (index < 0 || index >= static_cast<int>(page.同步文件路径组.size())) return;
  page.当前路径 = index;
  page.source = AnalyseSource(page.同步文件路径组[static_cast<std::size_t>(index)]);
  page.同步文件版本名称 = page.source.versionName;
  RefreshSyncList(page);
}

void RefreshSyncList(SyncPage& page) {
  // Before any path is chosen, the row list stays as it is.
  if (page.当前路径 < 0) return;
  page.文件同步框 = ListSyncRows(page.source);
}

void TickSyncRows(SyncPage& page, TickAction action) {
  // kInvert flips each row's tick.
  for (SyncRow& row : page.文件同步框)
    row.ticked = action == TickAction::kAll ? true : action == TickAction::kNone ? false : !row.ticked;
}

}  // namespace qx
