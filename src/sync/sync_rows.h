#pragma once
// The rows of 文件同步框: every installation directly under the root of the source's
// drive, with the state of its copy of the source.
#include <string>
#include <vector>

#include "sync/sync_source.h"

namespace qx {

struct SyncRow {
  bool ticked = false;       // "勾选": takes part in a sync
  std::string name;          // "名称": the installation's GameName
  std::string path;          // "路径": its copy of the source when it exists
  bool sameContent = false;  // "内容对比": the copy is a file with the source's bytes
  bool sameTime = false;     // "日期对比": same last write, to the second
  std::string folder;        // "版本目录": the installation, no trailing backslash
};

// The installation folder (directly under its drive's root) is a symbolic link, or copy
// lies below it through one: another server's files, which the sync never lists or writes.
// False for a folder that is no drive path (the sync refuses those otherwise).
bool IsLinkedCopy(const std::string& folder, const std::string& copy);

// The drive root's sub-folders in natural order (2 before 10) whose Config.ini names a
// version, except those whose copy of the source IsLinkedCopy; a row is ticked when its name contains the source's
// prefix (letter case ignored). Times compare in whole seconds, the resolution of the date-times the operators read, at
// which a copy made by the sync always equals its source. No rows for a source without an installation.
std::vector<SyncRow> ListSyncRows(const SyncSource& source);

}  // namespace qx
