/*
 * Shows guide entries as flat rows and keeps its own copy of the entries, so that a row can be
 * mapped back to its entry by the index stored in the row. Load replaces both the copy and the
 * rows, and EntryOf looks an entry up. paintEvent draws kGuideEmptyText in the centre while there
 * are no rows.
 */
#include "dirs/ui/guide_list.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>

#include "common/ui/qt_text.h"

namespace qx {
namespace {

constexpr int kIndexRole = Qt::UserRole;

// kOther, and any value the switch does not name, fall through to the plain file icon.
QIcon IconOf(GuideIcon icon, const QStyle* style) {
  switch (icon) {
    case GuideIcon::kFolder:
      return style->standardIcon(QStyle::SP_DirIcon);
    case GuideIcon::kText:
      return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case GuideIcon::kIni:
      return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case GuideIcon::kOther:
      break;
  }
  return style->standardIcon(QStyle::SP_FileIcon);
}

}  // namespace

GuideList::GuideList(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("目录引导列表框"));
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setColumnCount(3);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  header()->setSectionResizeMode(kLineColumn, QHeaderView::ResizeToContents);
  header()->setSectionResizeMode(kDeleteColumn, QHeaderView::ResizeToContents);
}

void GuideList::Load(const std::vector<GuideEntry>& entries) {
  // The pointers EntryOf hands out point into entries_ and stay valid only until the next Load.
  entries_ = entries;
  // Updates are switched off while the rows are added, so the view repaints once rather than once
  // per row.
  setUpdatesEnabled(false);
  clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const GuideEntry& entry = entries_[i];
    auto* item = new QTreeWidgetItem(this, {QString::number(entry.line), ToQ(entry.name), QStringLiteral("X")});
    item->setIcon(kNameColumn, IconOf(GuideIconOf(entry.path), style()));
    item->setToolTip(kNameColumn, ToQ(entry.path));
    // Row i stores i under kIndexRole in the line column; EntryOf reads it back from there and
    // checks it against entries_.size().
    item->setData(kLineColumn, kIndexRole, static_cast<int>(i));
    item->setTextAlignment(kDeleteColumn, Qt::AlignCenter);
  }
  setUpdatesEnabled(true);
}

const GuideEntry* GuideList::EntryOf(const QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  const int index = item->data(kLineColumn, kIndexRole).toInt();
  return index >= 0 && index < static_cast<int>(entries_.size()) ? &entries_[static_cast<std::size_t>(index)] : nullptr;
}

void GuideList::paintEvent(QPaintEvent* event) {
  QTreeWidget::paintEvent(event);
  // The base class paints first; the hint is drawn only over an empty view.
  if (topLevelItemCount() > 0) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::PlaceholderText));
  painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, ToQ(kGuideEmptyText));
}

}  // namespace qx
