#pragma once
// Moving an extracted tree from a private folder over its target folder: the archiver's
// output, and staged plug-in packages.
#include <string>

#include "common/platform/archive_tool.h"

namespace qx {

// Moves every file of the staging tree to the same place below target, replacing files
// there. A name that is not UTF-8 (a GBK name from a zip made on Windows) is decoded as
// GBK; a name that exists in target with another letter case reaches that entry, as on
// Windows. Symbolic links and special files are not moved.
//
// All or nothing: every move is checked before the first one (a folder where a file goes
// or the other way round, a symbolic link where either goes, a read-only folder: no owner
// write right, or none for this process), and nothing moves when one of them cannot be
// done. A move that fails all the
// same undoes the ones before it: new files go back, replaced files come back from
// backupFolder (an empty private folder on target's file system, where replaced files
// wait until the caller deletes it), created folders are removed. The message names the
// entry that stopped the merge, relative to target.
ExtractResult MergeExtractedTree(const std::string& staging, const std::string& target,
                                 const std::string& backupFolder);

// An existing folder this process may create entries in, and not marked read-only (no
// owner write right, the Windows read-only attribute here).
bool IsWritableFolder(const std::string& folder);

}  // namespace qx
