#pragma once
// Which window each page of the navigation opens.
#include "app/ui/page_windows.h"

namespace qx {

// Registers every page window: 引擎配置, 微端管理, 文件同步, 引擎管理, 下载更新, 设置.
void AddPageFactories(PageWindows& pages);

// A titled window with nothing in it yet, for a page whose window comes later.
QWidget* MakeTitledWindow(const QString& name);

}  // namespace qx
