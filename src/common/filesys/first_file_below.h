#pragma once
// The first file of a name in a folder tree, in the order the console's "dir NAME /s/b"
// prints matches: the folder's own files first, then each sub-folder's tree in the file
// system's name order. Done by enumerating folders in code, never through a shell.
#include <string>
#include <string_view>

namespace qx {

// folder (Windows-form or host path) + the path of the first file named fileName (letter
// case ignored) below it, folder included, with the folder's separator; empty text when
// there is none. Stops at the first hit; symbolic links to folders are not followed.
std::string FirstFileBelow(const std::string& folder, std::string_view fileName);

}  // namespace qx
