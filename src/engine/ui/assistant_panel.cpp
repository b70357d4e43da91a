/*
 * A Qt panel that shows an AssistantPage: two checkboxes, three checkable lists (pages on the
 * left, control and defaults in two tabs) and a preset bar. Load copies the page into the widgets
 * and Store copies them back. The write, load-preset and save-preset actions don't touch the page
 * themselves; each hands run_ a callable that receives the page, the context and the UI.
 */
#include "engine/ui/assistant_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/ui/drop_down_combo.h"
#include "common/ui/qt_text.h"
#include "engine/assistant/assistant.h"
#include "engine/engine_page.h"

namespace qx {

AssistantPanel::AssistantPanel(RunOperation run, std::string toolDir, QWidget* parent)
    : QWidget(parent), run_(std::move(run)), toolDir_(std::move(toolDir)) {
  setObjectName(QStringLiteral("预设内挂"));
  allow_ = new QCheckBox(QStringLiteral("允许内挂"), this);
  allow_->setObjectName(QStringLiteral("引擎_内挂_允许内挂"));
  plugIn_ = new QCheckBox(QStringLiteral("仿及时雨"), this);
  plugIn_->setObjectName(QStringLiteral("引擎_内挂_仿及时雨"));
  pages_ = List("引擎_内挂_内挂页面");
  control_ = List("引擎_内挂_内挂控制");
  defaults_ = List("引擎_内挂_默认内挂");
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("内挂配置选择夹"));
  tabs_->addTab(control_, QStringLiteral("M2内挂控制"));
  tabs_->addTab(defaults_, QStringLiteral("登录器默认内挂"));

  auto* write = new QPushButton(QStringLiteral("写入内挂配置"), this);
  write->setObjectName(QStringLiteral("引擎_内挂_写入内挂配置"));
  // The callable passes its page, context and UI straight to WriteAssistant.
  connect(write, &QPushButton::clicked, this,
          [this] { run_([](EnginePage& page, const EngineContext& c, UiPort& ui) { WriteAssistant(page, c, ui); }); });
  auto* presets = new DropDownCombo(this);
  presets->setObjectName(QStringLiteral("引擎_内挂_选择预设"));
  presets->setMinimumContentsLength(8);
  // The preset names are reread on every drop-down, so a preset saved since the last look appears.
  presets->beforeDropDown = [this] { ListPresets(); };
  presets_ = presets;
  connect(presets_, &QComboBox::activated, this, [this](int index) {
    // The name is read when the item is activated and captured by value, so later changes to the
    // combo don't affect the load.
    const std::string name = FromQ(presets_->itemText(index));
    run_([this, name](EnginePage& page, const EngineContext&, UiPort& ui) {
      LoadAssistantPreset(page, toolDir_, name, ui);
    });
  });
  auto* save = new QPushButton(QStringLiteral("保存预设"), this);
  save->setObjectName(QStringLiteral("引擎_内挂_保存预设"));
  connect(save, &QPushButton::clicked, this, [this] {
    run_([this](EnginePage& page, const EngineContext&, UiPort& ui) { SaveAssistantPreset(page, toolDir_, ui); });
  });

  auto* left = new QVBoxLayout;
  left->addWidget(allow_);
  left->addWidget(plugIn_);
  left->addWidget(pages_, 1);
  auto* lists = new QHBoxLayout;
  lists->addLayout(left, 1);
  // The left column and the tabs share the width in a 1:3 ratio.
  lists->addWidget(tabs_, 3);
  auto* bar = new QHBoxLayout;
  bar->addWidget(presets_);
  bar->addWidget(save);
  bar->addStretch();
  bar->addWidget(write);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addLayout(bar);
}

QListWidget* AssistantPanel::List(const char* name) {
  auto* list = new QListWidget(this);
  list->setObjectName(QString::fromUtf8(name));
  // The items are not user-checkable, so a click on the box does not toggle twice: every
  // click on an item, box or text, toggles it here.
  connect(list, &QListWidget::itemClicked, this, [](QListWidgetItem* item) {
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  return list;
}

void AssistantPanel::ShowList(QListWidget* list, const std::vector<AssistantItem>& items) {
  // While it is refilled or rechecked, the list emits no signals.
  const QSignalBlocker hold(list);
  // The lists count as equal only when the counts match and every row's text equals the item's
  // Text(), in order.
  bool same = list->count() == static_cast<int>(items.size());
  for (int row = 0; same && row < list->count(); ++row) same = list->item(row)->text() == ToQ(items[row].Text());
  if (same) {  // only the checks changed: the list keeps its place
    for (int row = 0; row < list->count(); ++row)
      list->item(row)->setCheckState(items[row].checked ? Qt::Checked : Qt::Unchecked);
    return;
  }
  // Any difference rebuilds the whole list, which loses the scroll position and selection.
  list->clear();
  for (const AssistantItem& entry : items) {
    auto* item = new QListWidgetItem(ToQ(entry.Text()), list);
    // A check box still shows because a check state is set below, even though the flags omit the
    // user-checkable flag.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
  }
}

void AssistantPanel::StoreList(const QListWidget* list, std::vector<AssistantItem>& items) {
  // Only rows present in both are copied. A list of 5 rows with 3 items updates items 0 to 2, and
  // the extra rows are ignored.
  for (int row = 0; row < list->count() && row < static_cast<int>(items.size()); ++row)
    items[row].checked = list->item(row)->checkState() == Qt::Checked;
}

void AssistantPanel::Load(const AssistantPage& page) {
  allow_->setChecked(page.允许内挂.checked);
  plugIn_->setChecked(page.仿及时雨.checked);
  ShowList(pages_, page.内挂页面);
  ShowList(control_, page.内挂控制);
  ShowList(defaults_, page.默认内挂);
  // Setting the tab during Load emits no currentChanged.
  const QSignalBlocker hold(tabs_);
  tabs_->setCurrentIndex(page.内挂配置选择夹);
}

void AssistantPanel::Store(AssistantPage& page) const {
  page.允许内挂.checked = allow_->isChecked();
  page.仿及时雨.checked = plugIn_->isChecked();
  StoreList(pages_, page.内挂页面);
  StoreList(control_, page.内挂控制);
  StoreList(defaults_, page.默认内挂);
  page.内挂配置选择夹 = tabs_->currentIndex();
}

void AssistantPanel::ListPresets() {
  presets_->clear();
  // The combo is cleared first, so names no longer in the store disappear.
  for (const std::string& name : PresetStore(toolDir_, PresetKind::kAssistant).List()) presets_->addItem(ToQ(name));
}

}  // namespace qx
