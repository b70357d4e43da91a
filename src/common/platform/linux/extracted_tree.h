#pragma once
// Moving what the archiver extracted into a private folder over the output folder.
#include <string>

namespace qx::linux_platform {

// Moves every file of the staging tree to the same place below target, replacing files
// there. A name that is not UTF-8 (a GBK name from a zip made on Windows) is decoded as
// GBK; a name that exists in target with another letter case reaches that entry, as on
// Windows. Symbolic links and special files are not moved. Entries that cannot be moved
// stay in the staging tree.
void MergeExtractedTree(const std::string& staging, const std::string& target);

}  // namespace qx::linux_platform
