#pragma once
// What the main window's navigation list and tray menu hold, and what choosing an
// entry does. Both dispatch on the entry's text.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Page windows, by the window's name.
inline constexpr std::string_view kEnginePage = "引擎配置";
inline constexpr std::string_view kMicroClientPage = "微端管理";
inline constexpr std::string_view kFileSyncPage = "文件同步";
inline constexpr std::string_view kDirectoryPage = "引擎管理";  // listed as "目录管理"
inline constexpr std::string_view kDownloadPage = "下载更新";
inline constexpr std::string_view kSettingsPage = "设置";

// Tray menu entries beyond the navigation.
inline constexpr std::string_view kExtensionMenu = "扩展功能";
inline constexpr std::string_view kShowEntry = "显示";
inline constexpr std::string_view kExitEntry = "退出";

// The four page entries in list order: "引擎配置", "微端管理", "文件同步", "目录管理".
const std::vector<std::string>& PageEntries();

// The navigation list: the page entries, then the extension programs.
std::vector<std::string> NavigationEntries(const std::vector<std::string>& extensionPrograms);

enum class NavigationKind { OpenPage, ShowMainWindow, ExitProgram, ExtensionProgram };

struct NavigationAction {
  NavigationKind kind = NavigationKind::ExtensionProgram;
  std::string target;  // the page window's name, or the extension program's file name
};

// The action for an entry's text: a page entry opens its window ("目录管理" opens
// 引擎管理), "显示" and "退出" act on the main window, any other text is an extension
// program's file name.
NavigationAction ClassifyEntry(std::string_view text);

}  // namespace qx
