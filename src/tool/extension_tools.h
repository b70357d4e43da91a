#pragma once
// The user's extension tools: the programs and shortcuts directly in ToolDir\扩展功能\,
// listed on the main window, in the tray menu and on the "扩展功能" tab, started with a
// server folder as their argument, and added as shortcuts. Every operation returns its
// outcome; the caller shows it (a notice on 引擎配置, a message box on 引擎管理).
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class ProgramStarter;
class Registry;
class Shell;

inline constexpr std::string_view kAddToolTitle = "请选择支持命令行调用要创建快捷方式的工具";
inline constexpr std::string_view kNotAProgramNotice = "不是EXE?";
inline constexpr std::string_view kShortcutFailedNotice = "创建快捷方式失败";
inline constexpr std::string_view kStartFailedNotice = "启动失败：";
inline constexpr std::string_view kControlCharacterNotice = "程序路径不能含有换行或控制字符";
inline constexpr std::string_view kUnsafeToolNameNotice = "工具名不能含有 \\ / : * ? \" < > | 或 ..";
// The one tool that also gets the server folder through its own registry value.
inline constexpr std::string_view kDatabaseEditorMark = "无极数据库";
inline constexpr std::string_view kDatabaseEditorKey = "SOFTWARE\\Wow6432Node\\无极数据库编辑器4.0_扩展功能";
inline constexpr std::string_view kDatabaseEditorValue = "版本路径";

// ToolDir\扩展功能 / ToolDir\扩展功能\name.
std::string ToolFolder(const std::string& toolDir);
std::string ToolPath(const std::string& toolDir, std::string_view name);

// The one listing of the tools: the files (never folders) directly in the tool folder
// whose names end in .exe, .lnk or .desktop (the shortcuts this system makes for .LNK),
// without letter case, by name ascending (GBK text, as the list was always sorted). Empty
// when the folder is missing.
std::vector<std::string> ListExtensionTools(const std::string& toolDir);

enum class ToolStart { kStarted, kMissing, kUnsafeName, kFailed };

struct ToolStartOutcome {
  ToolStart result = ToolStart::kFailed;
  std::string notice;  // what the user is told; empty when the tool started
  std::string reason;  // why the start failed, from the starter
};

// Starts the tool name with the server folder as its one argument (none when the folder
// is empty): a name that is no plain file name is refused; a file that has vanished is
// told as "扩展功能\" + name + "缺失"; a tool whose name contains "无极数据库" first gets
// the folder in its registry value "版本路径" (a failed registry write is not reported,
// nothing is written without a folder or a registry). Programs start in the tool folder, .desktop
// shortcuts in their own Path folder. A failed start is "启动失败：" + name.
ToolStartOutcome StartTool(const std::string& toolDir, std::string_view name, const std::string& serverFolder,
                           ProgramStarter& starter, Registry* registry);

// A file the tool folder may hold a shortcut to: an existing file (not a folder) whose
// name ends in .exe (any case; x.exe.txt is none), or one with the execute right.
bool IsProgramFile(const std::string& path);

enum class AddTool { kAdded, kNoChoice, kNotProgram, kUnsafePath, kFailed };

struct AddToolOutcome {
  AddTool result = AddTool::kFailed;
  std::string notice;    // empty when added
  std::string shortcut;  // ToolDir\扩展功能\name.LNK (a .desktop file on this system)
};

// Makes the shortcut ToolDir\扩展功能\ + the program's name without its extension +
// ".LNK", pointing at the program (the tool folder is made when missing). No program
// given: kAddToolTitle; not a program: "不是EXE?"; a path with a line break or another
// control character (it would break the shortcut's lines): kControlCharacterNotice; not
// written: "创建快捷方式失败".
AddToolOutcome AddToolShortcut(const std::string& toolDir, const std::string& program, Shell& shell);

}  // namespace qx
