#pragma once
// The user's extension programs: files directly in ToolDir\扩展功能\ named *.EXE or
// *.LNK (without letter case), listed on the main window and in the tray menu.
#include <string>
#include <vector>

namespace qx {

// Bare file names with their extension, sorted in byte order; empty when the folder is
// missing. Sub-folders are not searched and folders named like programs are left out.
std::vector<std::string> ListExtensionPrograms(const std::string& toolDir);

// ToolDir\扩展功能\name.
std::string ExtensionProgramPath(const std::string& toolDir, const std::string& name);

}  // namespace qx
