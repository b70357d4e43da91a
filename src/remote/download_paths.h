#pragma once
// Where a file of the notice's download list is written, and which icon its row shows.
#include <string>
#include <string_view>

namespace qx {

// A name containing ".ZIP" (any letter case) goes to ToolDir\name, one containing ".EXE" to
// ToolDir\扩展功能\name; any other name, and a name that is no plain file name (a
// separator, "..", a drive), has no local path: empty text.
std::string DownloadLocalPath(const std::string& toolDir, std::string_view name);

// The folder the self-update is saved in, ToolDir\更新: its own, so an update never
// replaces a file of the tool (its program, QX.INI, its lists).
std::string SelfUpdateFolder(const std::string& toolDir);

// A name containing ".EXE" (any letter case) becomes a program the tool starts: it is kept
// under that name only when its digest was checked.
bool IsProgramName(std::string_view name);

// Where a program whose digest could not be checked is kept instead: not runnable.
std::string UncheckedPath(const std::string& localPath);

// A digest the notice announces counts when it is 32 hexadecimal digits (any letter case).
bool IsMd5Text(std::string_view text);

enum class FileIconKind { kZip, kExe, kOther };
// ".zip" before ".exe" anywhere in the name, any letter case.
FileIconKind IconKindOf(std::string_view name);

}  // namespace qx
