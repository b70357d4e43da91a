#pragma once
// Parts of a path as text. Both "\" and "/" separate.
#include <string>
#include <string_view>

namespace qx {

// The last component; without its extension (from the last "." on) when asked; empty
// text when the path ends in a separator.
std::string FileNameOf(std::string_view path, bool withExtension = true);

// The last component with its extension, as the shell shows it for a file or a folder
// (a trailing separator ignored); empty text for an empty path, a drive root or a
// component with characters no name can hold.
std::string DisplayNameOf(std::string_view path);

// One trailing separator dropped, then the text up to and including the last separator:
// C:\a\b\ for both C:\a\b\c and C:\a\b\c\; empty text when none is left.
std::string ParentFolderOf(std::string_view path);

// A name from outside (a server, a notice, a user) that may become one component of a
// path: not empty, not "." or "..", no "..", no separator, no drive prefix, no control
// character and none of the characters no Windows file name holds (: * ? " < > |), so it
// cannot leave the folder it is put in.
bool IsPlainFileName(std::string_view name);

// A drive path: an ASCII letter, ":" and a separator ("D:\..." or "D:/...").
bool IsDrivePath(std::string_view path);

// A ".." component between separators (or at either end), which would leave the folder
// the path is taken below.
bool HasDotDotComponent(std::string_view path);

// folder + name with the separator of the folder's form ("/" for host paths, else "\").
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace qx
