#pragma once
// The extension tools in the windows: each shown with its own icon drawn at 32 x 32 on an
// opaque black ground, in 引擎_扩展工具表, on the main window and (by name) in the tray.
#include <string>
#include <vector>

#include "tool/ui/file_picture.h"

class QListWidget;

namespace qx {

inline constexpr int kToolIconSize = 32;

// Lays the list out as the tool lists show tools: icons of kToolIconSize with their names
// wrapped below, flowing with the width, not movable.
void ShapeToolList(QListWidget* list);

// Appends one item per tool name: the name, with FileIcon of its file.
void AddToolItems(QListWidget* list, const std::string& toolDir, const std::vector<std::string>& names);

// Appends one item per tool name with a blank picture of kToolIconSize, which keeps the
// rows' height when ToolIconFeed gives them their icons later.
void AddToolNames(QListWidget* list, const std::vector<std::string>& names);

// Clears the list with redrawing held and fills it with the names.
void FillToolList(QListWidget* list, const std::string& toolDir, const std::vector<std::string>& names);

}  // namespace qx
