#pragma once
// The tool's icon, drawn at start (window, tray, dialogs).
#include <QIcon>

namespace qx {

QIcon ToolIcon();

}  // namespace qx
