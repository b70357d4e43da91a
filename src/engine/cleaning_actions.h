#pragma once
// The three things data cleaning does to a server's files: empty a folder, delete the
// files that match name patterns in a folder tree, truncate a file. Nothing is done
// through a symbolic link: a linked folder is not entered and a linked file is not
// truncated (a link to be deleted goes itself, never what it points to). What could not
// be cleaned is reported to the caller; no notice is shown here.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// A folder text cleaning may touch: a drive path "X:\..." / "X:/..." or a host path
// starting with "/". Relative and malformed texts are refused, so a missing ServerRoot
// can never empty folders of the working directory.
bool IsCleanableFolder(std::string_view folder);

// Deletes the folder with everything in it (read-only files too; links inside are removed
// themselves) and creates it again, empty. Nothing happens when the text is not cleanable
// or the folder does not exist (it is not created). False when it could not be emptied.
bool EmptyFolder(const std::string& folder);

// Deletes every file whose name matches one of the "|"-separated wildcard patterns
// ("*.dat|*.db", letter case ignored) in the folder and all its sub-folders; a read-only
// file stays, as the system's file deletion refuses it. Links to folders are not
// followed. The number of files deleted; the paths (folder + the rest, "\" separated) of
// the files that stayed are appended to kept when given.
int DeleteMatchingFiles(const std::string& folder, std::string_view patterns, std::vector<std::string>* kept = nullptr);

// Writes the file with no bytes; a missing file is created empty (its folder is not: a
// missing folder is nothing to do). False when the file stayed as it was (read-only, in
// use, no plain file).
bool TruncateFile(const std::string& file);

// Truncates every file named name (letter case ignored) in the folder and its sub-folders;
// a link of that name is left alone. The files that stayed as they were (links among
// them), as folder + the rest, "\" separated.
std::vector<std::string> TruncateFilesNamed(const std::string& folder, std::string_view name);

}  // namespace qx
