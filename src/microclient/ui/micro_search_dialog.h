#pragma once
// The search window 微端搜索, opened modally from 搜索 of 微端管理: a search type, a
// keyword (Enter searches) and the results; clicking a result selects that micro-client
// in 超列_微端列表.
#include <QDialog>
#include <functional>
#include <vector>

#include "microclient/micro_search.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace qx {

class UiPort;

class MicroSearchDialog : public QDialog {
  Q_OBJECT

 public:
  struct Binding {
    // The rows of 超列_微端列表 as they are now.
    std::function<const std::vector<MicroClientRow>&()> rows;
    // Deselects every row of the list, then selects the row and scrolls it into view.
    std::function<void(int row)> showRow;
    UiPort* ui = nullptr;  // events are processed after each match
  };

  explicit MicroSearchDialog(Binding binding, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TypeChosen(int type);
  void Search();

  Binding binding_;
  int type_ = 0;
  std::vector<SearchResult> results_;
  QComboBox* types_ = nullptr;
  QLineEdit* keyword_ = nullptr;
  QTreeWidget* list_ = nullptr;
};

}  // namespace qx
