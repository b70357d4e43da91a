#pragma once
// A file written under a temporary name beside its target and put in its place in one
// step: the temporary file is flushed to the disk, renamed over the target and the folder
// flushed after the rename, so readers and a power loss see the old file or the new one
// whole, never a part. Until Commit the target is untouched; a replacement that is
// dropped or fails removes its temporary file.
#include <string>

#include "common/files/file_handle.h"

namespace qx {

// Flushes the folder of a host file, so a rename in it survives a power loss; false when
// the folder cannot be opened or flushed.
bool FlushFolderOf(const std::string& hostFile);

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { Abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the temporary file for path (Windows-form or host, see ResolveHostPath). A
  // symbolic link at the target is followed, so the link stays a link. False for an empty
  // path or an unmapped drive, a missing folder (none is created), anything but a plain
  // file at the target (a folder, a pipe, a device), a read-only file, or a folder that
  // takes no new file.
  bool Begin(const std::string& path);

  // The open temporary file, not open when there is none.
  FileHandle& File() { return file_; }
  const std::string& TemporaryPath() const { return temporary_; }

  // Flushes the temporary file and renames it over the target; a replaced file's mode
  // and owner are kept. False when a step fails: the temporary file is then removed and
  // the target is as it was.
  bool Commit();

  // Closes and removes the temporary file (nothing when there is none).
  void Abandon();

 private:
  std::string target_, temporary_;
  FileHandle file_;
  bool existed_ = false;
  unsigned oldMode_ = 0, oldUid_ = 0, oldGid_ = 0;
};

}  // namespace qx
