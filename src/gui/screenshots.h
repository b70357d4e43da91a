#pragma once
// Renders every window of the program into PNG files (for scripts/screenshots.sh): the
// main window, its tray menu, each page window, the disclaimer, a notice, a message box
// and the input dialog.
#include <QString>
#include <QStringList>

#include "tool/app_context.h"

namespace qx {

// Writes <folder>/<window name>.png for each window; returns the files written.
QStringList RenderScreenshots(const QString& folder, AppContext& context);

}  // namespace qx
