/*
 * Modal search over the micro-client list rows: a type combo sets the keyword's hover tip, Enter
 * runs SearchMicroClients on the rows the binding supplies, and clicking a result asks the binding
 * to show that row. results_ is kept parallel to the tree's items, so a clicked item's index picks
 * out its SearchResult.
 */
#include "microclient/ui/micro_search_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/hover_tip.h"
#include "common/ui/qt_text.h"
#include "common/ui/ui_port.h"

namespace qx {

MicroSearchDialog::MicroSearchDialog(Binding binding, QWidget* parent) : QDialog(parent), binding_(std::move(binding)) {
  setObjectName(ToQ(kSearchWindowTitle));
  setWindowTitle(ToQ(kSearchWindowTitle));
  setModal(true);
  resize(560, 360);
  types_ = new QComboBox(this);
  types_->setObjectName(QStringLiteral("搜索类型"));
  for (const SearchType& type : kSearchTypes) types_->addItem(ToQ(type.name));
  // The placeholder is real initial text rather than a placeholder property; eventFilter clears it
  // on the first focus.
  keyword_ = new QLineEdit(ToQ(kSearchPlaceholder), this);
  keyword_->setObjectName(QStringLiteral("搜索关键字"));
  keyword_->installEventFilter(this);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("搜索结果列表"));
  list_->setHeaderLabels({QStringLiteral("目录"), QStringLiteral("关键字")});
  list_->setRootIsDecorated(false);
  list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);

  auto* top = new QHBoxLayout;
  top->addWidget(types_);
  top->addWidget(keyword_, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top);
  column->addWidget(list_, 1);

  connect(types_, &QComboBox::currentIndexChanged, this, &MicroSearchDialog::TypeChosen);
  connect(keyword_, &QLineEdit::returnPressed, this, &MicroSearchDialog::Search);
  connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    const int index = list_->indexOfTopLevelItem(item);
    // The bounds check guards against the list and results_ drifting apart, and showRow may be
    // left unset.
    if (index >= 0 && index < static_cast<int>(results_.size()) && binding_.showRow)
      binding_.showRow(results_[static_cast<std::size_t>(index)].row);
  });
  // Called directly because the first item was added before the signal was connected, so the
  // initial tip would otherwise be missing.
  TypeChosen(0);
}

void MicroSearchDialog::TypeChosen(int type) {
  // The combo reports -1 when it has no current item; type_ then keeps its last value.
  if (type < 0) return;
  type_ = type;
  HoverTip::Set(keyword_, ToQ(SearchTip(type)));
}

bool MicroSearchDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == keyword_ && event->type() == QEvent::FocusIn && keyword_->text() == ToQ(kSearchPlaceholder))
    keyword_->clear();
  return QDialog::eventFilter(watched, event);
}

void MicroSearchDialog::Search() {
  // The list is emptied when a search runs, and each match shown as it is found.
  bool started = false;
  const auto start = [&] {
    if (started) return;
    started = true;
    list_->clear();
    results_.clear();
  };
  const auto matches =
      SearchMicroClients(binding_.rows(), type_, FromQ(keyword_->text()), [&](const SearchResult& result) {
        // The old list is cleared lazily on the first match, so a search that reports no match and
        // never calls back leaves the previous results shown.
        start();
        results_.push_back(result);
        list_->addTopLevelItem(new QTreeWidgetItem({ToQ(result.目录), ToQ(result.关键字)}));
        // Processing events after each row lets matches appear while a long search is still
        // running.
        if (binding_.ui) binding_.ui->ProcessEvents();
      });
  if (matches) start();
}

}  // namespace qx
