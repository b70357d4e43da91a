#pragma once
// The three things data cleaning does to a server's files: empty a folder, delete the
// files that match name patterns in a folder tree, truncate a file. Files in use or
// read-only folders are left as they are; nothing reports an error.
#include <string>
#include <string_view>

namespace qx {

// A folder text cleaning may touch: a drive path "X:\..." / "X:/..." or a host path
// starting with "/". Relative and malformed texts are refused, so a missing ServerRoot
// can never empty folders of the working directory.
bool IsCleanableFolder(std::string_view folder);

// Deletes the folder with everything in it and creates it again, empty. Nothing happens
// when the text is not cleanable or the folder does not exist (it is not created).
void EmptyFolder(const std::string& folder);

// Deletes every file whose name matches one of the "|"-separated wildcard patterns
// ("*.dat|*.db", letter case ignored) in the folder and all its sub-folders. Links to
// folders are not followed. The number of files deleted.
int DeleteMatchingFiles(const std::string& folder, std::string_view patterns);

// Writes the file with no bytes; a missing file is created empty (its folder is not).
void TruncateFile(const std::string& file);

// Truncates every file named name (letter case ignored) in the folder and its sub-folders.
void TruncateFilesNamed(const std::string& folder, std::string_view name);

}  // namespace qx
