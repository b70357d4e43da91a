#pragma once
// The 文件同步 window as plain data, and its handlers: dropped paths, the chosen path, the
// tick buttons and the refresh. The syncs themselves are in sync_run.h.
#include <string>
#include <string_view>
#include <vector>

#include "sync/sync_rows.h"
#include "sync/sync_source.h"

namespace qx {

class UiPort;

inline constexpr std::string_view kNotOnDriveNotice = "不在任何盘符上，无法同步：";
inline constexpr std::string_view kSyncTip =
    "同步勾选路径的文件或目录，路径为空不同步\r\n文件：覆盖文件\r\n目录：对比目录内不同覆盖";
inline constexpr std::string_view kForceSyncTip =
    "强制同步勾选路径的文件或目录，路径为空也同步\r\n文件：强制创建文件路径并覆盖文件\r\n目录：覆盖目录内所有文件";

struct SyncPage {
  std::vector<std::string> 同步文件路径组;  // the dropped paths
  int 当前路径 = -1;                        // the current item: the source
  std::string 同步文件版本名称;             // the source's version name
  std::vector<SyncRow> 文件同步框;
  SyncSource source;     // the analysis of the current item
  bool syncing = false;  // a sync runs on the worker
};

// The tool bar acts only for a source in an installation and while no sync runs.
bool SyncToolBarActive(const SyncPage& page);

// Paths dropped (each entry may hold several, one per CR LF line): those on a drive
// replace the path group and the first is analysed; each other one is refused with a
// notice.
void DropSyncPaths(SyncPage& page, const std::vector<std::string>& dropped, UiPort& ui);

// An item of 同步文件路径组 chosen: the source analysed, the list rebuilt.
void ChooseSyncPath(SyncPage& page, int index);

// "刷新" (and the end of every sync): the rows of the current source anew.
void RefreshSyncList(SyncPage& page);

enum class TickAction { kAll, kNone, kInvert };

// "全选", "取消", "反选" on every row.
void TickSyncRows(SyncPage& page, TickAction action);

}  // namespace qx
