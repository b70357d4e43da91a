#pragma once
// The extension tools in the windows: each shown with its own icon drawn at 32 x 32 on an
// opaque black ground, in 引擎_扩展工具表, on the main window and (by name) in the tray.
#include <QColor>
#include <QPixmap>
#include <string>
#include <vector>

class QListWidget;

namespace qx {

inline constexpr int kToolIconSize = 32;

// The picture of a file: its own icon (a program's icon resource, a shortcut's Icon),
// else the icon of its file type, drawn into width x height filled first with background.
QPixmap FileIcon(const std::string& path, int width, int height, const QColor& background = Qt::black);

// Lays the list out as the tool lists show tools: icons of kToolIconSize with their names
// wrapped below, flowing with the width, not movable.
void ShapeToolList(QListWidget* list);

// Appends one item per tool name: the name, with FileIcon of its file.
void AddToolItems(QListWidget* list, const std::string& toolDir, const std::vector<std::string>& names);

// Clears the list with redrawing held and fills it with the names.
void FillToolList(QListWidget* list, const std::string& toolDir, const std::vector<std::string>& names);

}  // namespace qx
