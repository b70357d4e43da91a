#pragma once
// The list 超列_微端列表: nine columns, Ctrl/Shift multi-selection, the count cells 1 and
// 2 in their status colour with one of three small monochrome icons, and the hint over
// those two columns.
#include <QTreeWidget>
#include <vector>

#include "microclient/micro_page.h"

namespace qx {

class MicroListWidget : public QTreeWidget {
  Q_OBJECT

 public:
  explicit MicroListWidget(QWidget* parent = nullptr);

  // The rows as the page holds them (signals held back); only rows that changed since
  // they were last shown are touched.
  void ShowRows(const std::vector<MicroClientRow>& rows);
  // Only the rows beyond those shown are added: the list growing while it fills.
  void AppendNewRows(const std::vector<MicroClientRow>& rows);
  // The selection and current row as the page holds them (signals held back).
  void ShowSelection(const std::vector<int>& selected, int currentRow);
  std::vector<int> SelectedRows() const;

  // The hint over a column: the status text over 1 and 2, nothing elsewhere.
  static QString HintOfColumn(int column);
  static QIcon IconOf(RunIcon icon);

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  void ShowRow(QTreeWidgetItem* item, const MicroClientRow& row);
  void PointerOver(int column);

  std::vector<MicroClientRow> shown_;  // what the items show, row by row
  int hintColumn_ = -1;
};

}  // namespace qx
