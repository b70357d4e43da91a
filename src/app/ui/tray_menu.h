#pragma once
// The tray menu TrayMenu: "引擎配置", "微端管理", "文件同步", "目录管理", the sub-menu
// "扩展功能" with the extension programs, "显示", "退出". Choosing an entry reports its text.
#include <QMenu>
#include <functional>
#include <string>
#include <vector>

namespace qx {

class UiPort;

// Entries added to "扩展功能" per turn of the event loop.
inline constexpr std::size_t kProgramSlice = 100;

// TrayMenu with the sub-menu "扩展功能" still empty: FillProgramMenu fills it.
QMenu* BuildTrayMenu(const std::function<void(const QString& entry)>& chosen, QWidget* parent);

// The sub-menu "扩展功能" of a TrayMenu.
QMenu* ProgramMenu(const QMenu* trayMenu);

// Adds the extension programs to "扩展功能" in order, kProgramSlice at a time, each slice
// posted through ui to its own turn of the event loop: thousands of programs never hold the
// windows up. The filling ends with the menu. The sub-menu is filled ahead rather than when
// it opens: a desktop tray that draws the menu itself may never say that it opens.
void FillProgramMenu(QMenu* trayMenu, std::vector<std::string> programs,
                     const std::function<void(const QString& entry)>& chosen, UiPort& ui);

// The entries' texts in order, sub-menu entries as "扩展功能/name" (for tests and checks).
QStringList MenuEntries(const QMenu* menu);

}  // namespace qx
