/*
 * Styles the rows of the window's two trees. FillLogTree turns the rows from UpdateLogRows into
 * tree items, giving each kind its own colour, font and height. SetRowHeight sets a row's height
 * through its size hint, and FileIcon maps an icon kind to a standard style icon.
 */
#include "remote/ui/notice_trees.h"

#include <QStyle>
#include <QTreeWidget>
#include <vector>

#include "common/ui/qt_text.h"

namespace qx {

// Qt tries the families in order and uses the first one the desktop has.
QFont NoticeFont(int points) {
  QFont font;
  font.setFamilies(
      {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei")});
  font.setPointSize(points);
  return font;
}

// A width of 0 leaves the column width to the header; only the height matters.
void SetRowHeight(QTreeWidgetItem* item, int height) { item->setSizeHint(0, QSize(0, height)); }

void FillLogTree(QTreeWidget* tree, const std::string& log) {
  // Clearing first lets the tree be filled again without the old rows staying.
  tree->clear();
  const QFont large = NoticeFont(18), small = NoticeFont(14);
  std::vector<QTreeWidgetItem*> items, versions, headings;
  for (const LogRow& row : UpdateLogRows(log)) {
    // Parents are looked up by index in items, which works because UpdateLogRows only points back
    // to earlier rows.
    QTreeWidgetItem* parent = row.parent >= 0 ? items[static_cast<std::size_t>(row.parent)] : nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, ToQ(row.text));
    switch (row.kind) {
      case LogRowKind::kVersion:
        item->setForeground(0, QColor::fromRgba(kVersionRowColour));
        item->setFont(0, large);
        SetRowHeight(item, kVersionRowHeight);
        versions.push_back(item);
        break;
      case LogRowKind::kHeading:
        item->setForeground(0, QColor::fromRgba(kHeadingRowColour));
        item->setFont(0, small);
        SetRowHeight(item, kHeadingRowHeight);
        headings.push_back(item);
        break;
      case LogRowKind::kDetail:
        item->setForeground(0, QColor::fromRgba(kDetailRowColour));
        item->setFont(0, small);
        SetRowHeight(item, kDetailRowHeight);
        break;
    }
    items.push_back(item);
  }
  // Expanded once their rows hang from them; a click on a version folds it.
  for (QTreeWidgetItem* item : versions) item->setExpanded(true);
  for (QTreeWidgetItem* item : headings) item->setExpanded(true);
}

QIcon FileIcon(const QStyle* style, FileIconKind kind) {
  switch (kind) {
    case FileIconKind::kZip:
      return style->standardIcon(QStyle::SP_DirClosedIcon);
    case FileIconKind::kExe:
      return style->standardIcon(QStyle::SP_ComputerIcon);
    case FileIconKind::kOther:
      // kOther and any value outside the enum fall through to the plain file icon.
      break;
  }
  return style->standardIcon(QStyle::SP_FileIcon);
}

}  // namespace qx
