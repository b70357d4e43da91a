/*
 * A QTreeWidget used as a flat list of micro-client rows: shown_ mirrors what each item shows, so
 * ShowRows rewrites only rows that differ and AppendNewRows adds only rows beyond the item count,
 * in one batch. Updates from the page are made with signals blocked, so they never fire the
 * owner's selection handler. A column hint follows the pointer and is dropped when it leaves the
 * view.
 */
#include "microclient/ui/micro_list_widget.h"

#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolTip>

#include "common/ui/hover_tip.h"
#include "common/ui/qt_text.h"
#include "microclient/micro_toolbar.h"
#include "microclient/ui/icons/no_window.xpm"
#include "microclient/ui/icons/stopped.xpm"
#include "microclient/ui/icons/windowed.xpm"

namespace qx {

MicroListWidget::MicroListWidget(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("超列_微端列表"));
  setColumnCount(kMicroColumnCount);
  setHeaderLabels({QStringLiteral("目录"), QStringLiteral("程序"), QStringLiteral("网关"), QStringLiteral("类型"),
                   QStringLiteral("周年客户端"), QStringLiteral("补丁文件夹"), QStringLiteral("列表端口"),
                   QStringLiteral("微端端口"), QStringLiteral("服务端口")});
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);  // Ctrl or Shift + click
  // Mouse tracking is what makes itemEntered fire without a button held, which the column hint
  // needs.
  setMouseTracking(true);
  header()->setStretchLastSection(false);
  connect(this, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem*, int column) { PointerOver(column); });
}

QString MicroListWidget::HintOfColumn(int column) {
  return column == kProgramCountColumn || column == kGateCountColumn ? ToQ(kCountColumnHint) : QString();
}

QIcon MicroListWidget::IconOf(RunIcon icon) {
  // Made once: every count cell shows one of the three.
  static const QIcon stopped{QPixmap(kStoppedIcon)}, windowed{QPixmap(kWindowedIcon)}, noWindow{QPixmap(kNoWindowIcon)};
  switch (icon) {
    case RunIcon::kWindowed:
      return windowed;
    case RunIcon::kNoWindow:
      return noWindow;
    case RunIcon::kStopped:
      break;
  }
  // Any value not listed above also falls back to the stopped icon.
  return stopped;
}

void MicroListWidget::PointerOver(int column) {
  // The tip is shown again only when the pointer moves into another column, not for each row
  // within one.
  if (column == hintColumn_) return;
  hintColumn_ = column;
  const QString hint = HintOfColumn(column);
  if (hint.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(QCursor::pos(), hint, viewport(), QRect(), kHoverTipMs);
}

bool MicroListWidget::viewportEvent(QEvent* event) {
  // Leaving the view forgets the column, so re-entering the same column shows its tip again.
  if (event->type() == QEvent::Leave && hintColumn_ >= 0) {
    hintColumn_ = -1;
    QToolTip::hideText();
  }
  return QTreeWidget::viewportEvent(event);
}

void MicroListWidget::ShowRow(QTreeWidgetItem* item, const MicroClientRow& row) {
  for (int column = 0; column < kMicroColumnCount; ++column) item->setText(column, ToQ(row.cells[column]));
  for (int cell : {kProgramCountColumn, kGateCountColumn}) {
    // The status index is the column's distance from kProgramCountColumn, 0 for the program count.
    const CountStatus& status = row.status[cell - kProgramCountColumn];
    item->setForeground(cell, QColor::fromRgba(status.colour));
    item->setIcon(cell, IconOf(status.icon));
  }
}

namespace {

bool SameRow(const MicroClientRow& a, const MicroClientRow& b) {
  for (std::size_t i = 0; i < a.status.size(); ++i)
    if (a.status[i].colour != b.status[i].colour || a.status[i].icon != b.status[i].icon) return false;
  return a.cells == b.cells;
}

}  // namespace

void MicroListWidget::ShowRows(const std::vector<MicroClientRow>& rows) {
  const QSignalBlocker hold(this);
  while (topLevelItemCount() > static_cast<int>(rows.size())) delete takeTopLevelItem(topLevelItemCount() - 1);
  // Surplus items were taken from the end and deleted; shown_ now matches the item count, and rows
  // holds at least as many, so rows[i] below is valid.
  shown_.resize(topLevelItemCount());
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    if (SameRow(shown_[i], rows[i])) continue;
    ShowRow(topLevelItem(static_cast<int>(i)), rows[i]);
    shown_[i] = rows[i];
  }
  AppendNewRows(rows);
}

void MicroListWidget::AppendNewRows(const std::vector<MicroClientRow>& rows) {
  const QSignalBlocker hold(this);
  QList<QTreeWidgetItem*> items;
  // Starts at the item count, and shown_ grows alongside, keeping the two the same length.
  for (std::size_t i = topLevelItemCount(); i < rows.size(); ++i) {
    auto* item = new QTreeWidgetItem;
    ShowRow(item, rows[i]);
    items.append(item);
    shown_.push_back(rows[i]);
  }
  // One addTopLevelItems call lays out the whole batch at once.
  if (!items.isEmpty()) addTopLevelItems(items);
}

void MicroListWidget::ShowSelection(const std::vector<int>& selected, int currentRow) {
  const QSignalBlocker hold(this);
  // Blocking the model too keeps its selection signals from every listener, including the view's
  // own repaint, hence the update at the end.
  const QSignalBlocker holdModel(selectionModel());
  clearSelection();
  // NoUpdate moves the current row without selecting it; the selection is then set row by row.
  if (currentRow >= 0 && currentRow < topLevelItemCount())
    setCurrentItem(topLevelItem(currentRow), 0, QItemSelectionModel::NoUpdate);
  for (int row : selected)
    if (row >= 0 && row < topLevelItemCount()) topLevelItem(row)->setSelected(true);
  viewport()->update();
}

std::vector<int> MicroListWidget::SelectedRows() const {
  std::vector<int> rows;
  // Rows follow the order selectedItems gives, not row order.
  for (QTreeWidgetItem* item : selectedItems()) rows.push_back(indexOfTopLevelItem(item));
  return rows;
}

}  // namespace qx
