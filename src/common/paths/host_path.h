#pragma once
// Resolution of Windows-form paths to host paths, and the folder-text helpers.
#include <string>
#include <string_view>

namespace qx {

// Resolves a path for the host file system through CurrentDriveMap():
// - "X:\a\b" or "X:/a/b": the drive's host folder, then the components;
// - a text beginning with "/": a host path;
// - anything else: relative to the working folder.
// Both "\" and "/" separate. In a drive path ".." is resolved by the text, as on
// Windows: it drops the component before it, and at the drive's root it is the root, so
// no drive path leaves its drive's folder. Each component that does not exist with its
// exact spelling is matched without regard to letter case among the folder's entries
// (first in name order); from the first component that matches nothing on, the spelling
// given is kept, so new files and folders are created as written. Empty text for an
// empty path or an unmapped drive.
std::string ResolveHostPath(std::string_view path);

// ResolveHostPath of a folder without its trailing separators ("/" stays "/").
std::string ResolveHostFolder(std::string_view folder);

// A name read from a host folder as text: as it is when it is UTF-8, else decoded as GBK
// (a folder made by a Windows program under a non-UTF-8 locale), its stray bytes kept as
// byte escapes. ResolveHostPath finds the entry again from this text.
std::string HostNameText(std::string_view hostName);

// Appends "\" when the last character is not "\" (by character: a GBK second byte 0x5C
// cannot occur in UTF-8 text). Empty text stays empty.
std::string WithTrailingBackslash(std::string_view folder);

// True for "X:\..." / "X:/..." (and "X:" alone) and for host paths starting with "/".
bool IsAbsolutePath(std::string_view path);

// The tool's folder, without a trailing separator: QX_TOOL_DIR when set; else the folder
// of the executable when it is writable; else $XDG_DATA_HOME/QX综合工具 (default
// ~/.local/share/QX综合工具). exeFolder is the host folder of the running program.
std::string ChooseToolDir(const std::string& exeFolder);

// The host folder of the running executable (/proc/self/exe), empty when unknown.
std::string ExecutableFolder();

}  // namespace qx
