#pragma once
// The tray menu TrayMenu: "引擎配置", "微端管理", "文件同步", "目录管理", the sub-menu
// "扩展功能" with the extension programs, "显示", "退出". Choosing an entry reports its text.
#include <QMenu>
#include <functional>
#include <string>
#include <vector>

namespace qx {

QMenu* BuildTrayMenu(const std::vector<std::string>& extensionPrograms,
                     const std::function<void(const QString& entry)>& chosen, QWidget* parent);

// The entries' texts in order, sub-menu entries as "扩展功能/name" (for tests and checks).
QStringList MenuEntries(const QMenu* menu);

}  // namespace qx
