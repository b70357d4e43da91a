#pragma once
// The user's extension programs: files directly in ToolDir\扩展功能\ named *.EXE or
// *.LNK, or the .desktop shortcuts this system makes for a .LNK (without letter case),
// listed on the main window and in the tray menu.
#include <string>
#include <vector>

#include "common/platform/program_starter.h"
#include "common/ui/ui_port.h"

namespace qx {

// What the user is told when a program cannot be started, followed by its name.
inline constexpr const char* kCannotStartNotice = "无法启动：";

// Bare file names with their extension, sorted in byte order; empty when the folder is
// missing. Sub-folders are not searched and folders named like programs are left out.
std::vector<std::string> ListExtensionPrograms(const std::string& toolDir);

// ToolDir\扩展功能\name.
std::string ExtensionProgramPath(const std::string& toolDir, const std::string& name);

// Starts the extension program with the arguments, in its own folder. A file that has
// vanished is ignored; one that cannot be started (a .lnk where there is no Windows
// shell) is told with the notice kCannotStartNotice + name. True when it started.
bool StartExtensionProgram(const std::string& toolDir, const std::string& name,
                           const std::vector<std::string>& arguments, ProgramStarter& starter, UiPort& ui);

}  // namespace qx
