#pragma once
// The rows of the 下载更新 window's two trees: the update log (version rows blue, 50 high
// in a large font; headings red, 30 high, expanded; details black, 20 high) and the three
// category rows of the download tree with the icon of each file.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <string>

#include "remote/download_paths.h"
#include "remote/update_log.h"

class QTreeWidget;
class QTreeWidgetItem;
class QStyle;

namespace qx {

inline constexpr QRgb kVersionRowColour = 0xFF0000FF;
inline constexpr QRgb kHeadingRowColour = 0xFFFF0000;
inline constexpr QRgb kDetailRowColour = 0xFF000000;
inline constexpr QRgb kDigestMatchColour = 0xFF000000;
inline constexpr QRgb kDigestMismatchColour = 0xFFFF0000;
inline constexpr int kVersionRowHeight = 50;
inline constexpr int kHeadingRowHeight = 30;
inline constexpr int kDetailRowHeight = 20;
inline constexpr int kCategoryRowHeight = 30;

// "微软雅黑" at size points, or the CJK font this desktop has in its place.
QFont NoticeFont(int points);

// Clears the tree and adds the log's rows.
void FillLogTree(QTreeWidget* tree, const std::string& log);

// The icon of a file row.
QIcon FileIcon(const QStyle* style, FileIconKind kind);

// A row's height as the tree lays it out.
void SetRowHeight(QTreeWidgetItem* item, int height);

}  // namespace qx
