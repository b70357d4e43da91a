#pragma once
// An open folder, for walks that reach each entry through the folder they listed, so an
// entry swapped for a link meanwhile is never followed out of the tree.
#include <functional>
#include <memory>
#include <string>

#include "common/filesys/host_entry.h"

namespace qx {

struct FolderEntry {
  const char* name;
  bool folder;  // a folder itself; a link counts as a file, never as the folder it may reach
  bool link;
  bool regular;  // a plain file (no link, pipe, socket or device)
};

class FolderHandle {
 public:
  FolderHandle();
  ~FolderHandle();
  FolderHandle(FolderHandle&& other) noexcept;
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  // Opens a host folder; with followLink false a link at the path is not opened.
  static FolderHandle Open(const std::string& hostPath, bool followLink = true);

  bool IsOpen() const { return state_ != nullptr; }

  // The folder name inside this one, never reached through a link. With grantAccess a
  // folder that refuses this process is given the owner's rights first.
  FolderHandle OpenChild(const char* name, bool grantAccess = false) const;

  // Calls visit for every entry but "." and "..", in the order the system lists them.
  // One pass per handle.
  void ForEachEntry(const std::function<void(const FolderEntry&)>& visit) const;

  EntryFacts Facts(const char* name, bool followLinks) const;
  // A file or a link. Where the system refuses a read-only file (Windows), evenReadOnly
  // clears the attribute first; elsewhere the folder's rights alone decide.
  bool RemoveFile(const char* name, bool evenReadOnly = false) const;
  bool RemoveFolder(const char* name) const;  // an empty folder
  // Clears the entry's read-only attribute; true when it is writable afterwards.
  bool ClearReadOnly(const char* name) const;
  // Clears the read-only attribute of the folder itself, so entries can be removed.
  void ClearOwnReadOnly() const;

  struct State;  // the system's open folder, known to the platform layer only

 private:
  explicit FolderHandle(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace qx
