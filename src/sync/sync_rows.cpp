/*
 * Builds the rows of the sync list from the sub-folders of the source's drive root, sorted in
 * natural order. It skips folders that are reached through a link and folders without a GameName.
 * A row is ticked when its name contains the source's prefix, ignoring letter case. For each
 * installation's copy of the source, it records whether the bytes match and whether the modified
 * time matches to the second. The source's facts are read once and checked against every copy.
 */
#include "sync/sync_rows.h"

#include <algorithm>

#include "common/filesys/path_names.h"
#include "common/paths/folder_relation.h"
#include "common/paths/host_path.h"
#include "common/text/gbk.h"
#include "common/text/natural_order.h"
#include "sync/file_facts.h"
#include "tool/folder_order.h"

namespace qx {

bool IsLinkedCopy(const std::string& folder, const std::string& copy) {
  // The check starts at the folder's parent, which is the drive root, so a link at the
  // installation folder counts as well as one further down the path.
  return IsDrivePath(folder) && ReachedThroughLink(ParentFolderOf(folder), copy);
}

std::vector<SyncRow> ListSyncRows(const SyncSource& source) {
  std::vector<SyncRow> rows;
  if (!source.HasInstallation() || !IsDrivePath(source.path)) return rows;
  const std::string drive = source.Drive() + "\\";
  std::vector<std::string> names = SubfolderNames(ResolveHostPath(drive));
  // stable_sort keeps the listing order among names that NaturalLess treats as equal.
  std::stable_sort(names.begin(), names.end(), NaturalLess);
  const std::string sourceHost = ResolveHostPath(source.path);
  const std::optional<FileFacts> sourceFacts = FactsOf(sourceHost);
  // When the prefix is empty, find("") returns 0 for every name, so every row is ticked.
  const std::string prefix = FoldUtf8Case(source.prefix);
  for (const std::string& name : names) {
    SyncRow row;
    row.folder = drive + name;
    const std::string copy = row.folder + "\\" + source.relative;
    if (IsLinkedCopy(row.folder, copy)) continue;
    row.name = InstallationName(row.folder + "\\", "");
    // The empty fallback makes a folder without a GameName produce an empty name, which drops the
    // row.
    if (row.name.empty()) continue;
    row.ticked = FoldUtf8Case(row.name).find(prefix) != std::string::npos;
    const std::string copyHost = ResolveHostPath(copy);
    if (const std::optional<FileFacts> facts = FactsOf(copyHost)) {
      row.path = copy;
      // Sizes are compared first, so the bytes are read only for two files of equal size. A folder
      // on either side is never reported as the same content.
      row.sameContent = sourceFacts && !sourceFacts->folder && !facts->folder && sourceFacts->size == facts->size &&
                        SameFileBytes(sourceHost, copyHost);
      // A row without a copy keeps an empty path and both flags false.
      row.sameTime = sourceFacts && sourceFacts->modifiedSeconds == facts->modifiedSeconds;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace qx
