#pragma once
// The one form in which a program's path and a folder are compared: the tool's process
// rules (stop, end all, the process lists) ask whether a program runs from a folder.
#include <string>
#include <string_view>

namespace qx {

// An absolute path resolved on the host (".." and "." removed, components matched
// without letter case, links followed where the path exists), back in drive form where
// a drive holds it (host form otherwise), "\" separating, no trailing separator but at a
// root, letter case folded. A drive path on an unmapped drive is only tidied by its text;
// other text is only folded.
std::string ComparablePath(std::string_view path);

// path is folder or lies below it, both compared in the form above; false when either
// is empty.
bool PathIsInFolder(std::string_view path, std::string_view folder);

// The same for two texts already in that form (to compare many paths with one folder).
bool ComparableIsIn(std::string_view pathForm, std::string_view folderForm);

}  // namespace qx
