#pragma once
// Files and folders as whole things: the folder test, copying a file, deleting a tree.
// Paths are Windows-form or host paths (see ResolveHostPath).
#include <string>

namespace qx {

// The path exists and is a folder.
bool IsFolder(const std::string& path);

// The folder holds no entry; one that cannot be opened counts as empty.
bool IsEmptyFolder(const std::string& path);

// Copies the file's bytes, permissions and last-write time; the destination appears
// whole or not at all. With failIfExists an existing destination is left alone and the
// result is false; a read-only destination is never replaced, nor one that is a symbolic
// link or no plain file. Only a regular source file is copied (never a pipe or device).
bool CopyFileTo(const std::string& source, const std::string& destination, bool failIfExists);

// Deletes everything below the folder (read-only entries too; symbolic links are removed,
// never followed), then the folder itself. True when the folder itself was removed;
// false, with nothing done, when it is not a folder. Entries that cannot be deleted are
// left and make the result false.
bool DeleteFolderTree(const std::string& folder);

}  // namespace qx
