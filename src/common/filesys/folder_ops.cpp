/*
 * Holds folder tests and tree deletion built on FolderHandle. DeleteFolderTree opens the folder
 * without following a link and empties it depth-first through ClearFolder. It then closes the
 * handle and removes the folder by its host path.
 */
#include "common/filesys/folder_ops.h"

#include "common/filesys/folder_entries.h"
#include "common/filesys/host_entry.h"
#include "common/paths/host_path.h"

namespace qx {
namespace {

// Removes every entry of the open folder.
void ClearFolder(const FolderHandle& folder) {
  folder.ClearOwnReadOnly();
  folder.ForEachEntry([&folder](const FolderEntry& entry) {
    if (!entry.folder) {
      // Read-only files are removed too; a failure is not reported here and shows only when the
      // parent folder cannot be removed.
      folder.RemoveFile(entry.name, true);
      return;
    }
    {  // closed before the removal: Windows removes no folder that is still open
      const FolderHandle child = folder.OpenChild(entry.name, true);
      if (child.IsOpen()) ClearFolder(child);
    }
    folder.RemoveFolder(entry.name);
  });
}

}  // namespace

bool IsFolder(const std::string& path) { return HostEntryFacts(ResolveHostPath(path)).IsFolder(); }

bool IsEmptyFolder(const std::string& path) {
  bool empty = true;
  FolderHandle::Open(ResolveHostPath(path)).ForEachEntry([&empty](const FolderEntry&) { empty = false; });
  return empty;
}

bool DeleteFolderTree(const std::string& folder) {
  const std::string host = ResolveHostPath(folder);
  {
    // With followLink false, a link at the path is not opened, so the result is false and the
    // link's target is left untouched.
    const FolderHandle handle = FolderHandle::Open(host, false);
    if (!handle.IsOpen()) return false;
    ClearFolder(handle);
  }
  return RemoveHostFolder(host);
}

}  // namespace qx
