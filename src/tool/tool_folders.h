#pragma once
// The tool's own folders under ToolDir and the built-in presets inside them.
#include <string>

namespace qx {

// Folder names under ToolDir, in the order they are made.
inline constexpr const char* kLauncherBackupFolder = "登录器备份";
inline constexpr const char* kListBackupFolder = "列表备份";
inline constexpr const char* kExtensionFolder = "扩展功能";
inline constexpr const char* kPresetFolder = "预设配置";

// Makes the four folders (登录器备份, 列表备份, 扩展功能, 预设配置) and rewrites
// 预设配置\默认.引擎预设 and 预设配置\默认.登录器预设 with the built-in contents, overwriting
// any edits. Runs every step even when one fails; true when all of them succeeded.
bool PrepareToolFolders(const std::string& toolDir);

// True when a file can be created in toolDir (the folder is made first when missing).
// Leaves nothing behind.
bool ToolDirWritable(const std::string& toolDir);

}  // namespace qx
