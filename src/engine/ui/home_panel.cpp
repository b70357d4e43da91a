/*
 * Builds the home page and runs its actions in two ways. Refresh, end-all and most clicks go
 * through run_ and act on the page state right away. A tool-bar item or the plug-in collection
 * button may instead return a HomeTask, which StartTask runs on worker_ while the controls are
 * disabled. The task's progress lines and its final outcome come back to the UI thread through
 * UiPort::Post, guarded by a QPointer in case the panel has gone. Load and Store copy the HomePage
 * in and out.
 */
#include "engine/ui/home_panel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/hover_tip.h"
#include "common/ui/qt_text.h"
#include "common/ui/ui_port.h"
#include "engine/engine_page.h"
#include "engine/home_processes.h"
#include "engine/home_toolbar.h"
#include "engine/plugin_install.h"

namespace qx {
namespace {

// The option buttons in the order of GeeEngine.
constexpr const char* kEngineOptions[] = {"LF引擎", "GXX引擎", "V8引擎"};

// The items parameter is any range whose elements convert to std::string_view, such as
// kFunctionPlugins or kAntiCheatPlugins.
QComboBox* PluginCombo(const char* name, auto items, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromUtf8(name));
  for (std::string_view item : items) combo->addItem(ToQ(item));
  return combo;
}

}  // namespace

HomePanel::HomePanel(RunOperation run, UiPort& ui, QWidget* parent) : QWidget(parent), run_(std::move(run)), ui_(ui) {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("引擎_工具条"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* columns = new QHBoxLayout;
  columns->addWidget(ProcessColumn(), 1);
  columns->addWidget(OptionColumn());
  progressText_ = new QLabel(this);
  progressText_->setObjectName(QStringLiteral("引擎_首页进度文字"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("引擎_首页进度"));
  progress_->setRange(0, 0);  // busy: the operations cannot tell how far they are
  progress_->setVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(toolBar_);
  layout->addLayout(columns, 1);
  layout->addWidget(progressText_);
  layout->addWidget(progress_);
}

HomePanel::~HomePanel() = default;

QWidget* HomePanel::ProcessColumn() {
  auto* column = new QWidget(this);
  processes_ = new QTreeWidget(column);
  processes_->setObjectName(QStringLiteral("引擎_进程列表"));
  processes_->setHeaderLabels({QStringLiteral("进程"), QStringLiteral("PID")});
  processes_->setRootIsDecorated(false);
  processes_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  refresh_ = new QPushButton(QStringLiteral("刷新"), column);
  refresh_->setObjectName(QStringLiteral("引擎_刷新结束进程"));
  endAll_ = new QPushButton(QStringLiteral("一键结束"), column);
  endAll_->setObjectName(QStringLiteral("引擎_一键结束进程"));
  connect(refresh_, &QPushButton::clicked, this, [this] { run_(RefreshProcessList); });
  connect(endAll_, &QPushButton::clicked, this, [this] { run_(EndAllProcesses); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(refresh_);
  buttons->addWidget(endAll_);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(processes_, 1);
  layout->addLayout(buttons);
  return column;
}

QWidget* HomePanel::OptionColumn() {
  auto* column = new QWidget(this);
  functionPlugin_ = PluginCombo("引擎_老GOM功能插件", kFunctionPlugins, column);
  antiCheatPlugin_ = PluginCombo("引擎_老GOM反挂插件", kAntiCheatPlugins, column);
  lfVersion_ = new QComboBox(column);
  lfVersion_->setObjectName(QStringLiteral("引擎_LF版本"));
  engines_ = new QButtonGroup(column);
  auto* options = new QHBoxLayout;
  // Button ids 0 to 2 follow kEngineOptions, so Load's button(page.引擎选项) and Store's checkedId map
  // to the GeeEngine value of the same position. The first option starts checked, so a fresh panel
  // reads as 0.
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(kEngineOptions[i]), column);
    option->setObjectName(QString::fromUtf8(kEngineOptions[i]));
    option->setChecked(i == 0);
    engines_->addButton(option, i);
    options->addWidget(option);
  }
  unpackPlugins_ = new QPushButton(QStringLiteral("解压插件包"), column);
  unpackPlugins_->setObjectName(QStringLiteral("引擎_解压插件包"));
  HoverTip::Set(unpackPlugins_, ToQ(kPluginCollectionTip));
  connect(unpackPlugins_, &QPushButton::clicked, this, [this] {
    run_([this](EnginePage& page, const EngineContext& context, UiPort& ui) {
      // A click that yields no task has done its work inside run_ and leaves the panel idle.
      if (auto task = PluginCollectionClicked(page, context, ui)) StartTask(std::move(*task));
    });
  });

  auto* grid = new QGridLayout(column);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("功能插件"), column), 0, 0);
  grid->addWidget(functionPlugin_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("反挂插件"), column), 1, 0);
  grid->addWidget(antiCheatPlugin_, 1, 1);
  grid->addWidget(lfVersion_, 2, 0, 1, 2);
  grid->addLayout(options, 3, 0, 1, 2);
  grid->addWidget(unpackPlugins_, 4, 0, 1, 2);
  grid->setRowStretch(5, 1);
  return column;
}

void HomePanel::RebuildToolBar(const std::vector<std::string>& items) {
  // An equal list leaves the existing actions and their connections in place. Each Load therefore
  // rebuilds the bar only when its items have changed.
  if (items == items_) return;
  items_ = items;
  toolBar_->clear();
  for (const std::string& item : items) {
    QAction* action = toolBar_->addAction(ToQ(item));
    // item is captured by value because the action's handler runs long after this loop's variable
    // is gone.
    connect(action, &QAction::triggered, this, [this, item] { ItemClicked(item); });
    QWidget* button = toolBar_->widgetForAction(action);
    // The home item and the tool items get different minimum widths, chosen by comparison with
    // kHomeItem.
    button->setMinimumWidth(item == kHomeItem ? kHomeItemWidth : kToolItemWidth);
    HoverTip::Set(button, ToQ(ToolBarTip(item)));
  }
  // A rebuild during a task keeps the new buttons disabled until SetBusy(false) turns them back
  // on.
  toolBar_->setEnabled(!busy_);
}

void HomePanel::ItemClicked(const std::string& item) {
  // While a task runs, a second one must not start, even if a trigger gets through.
  if (busy_) return;
  // item is captured by reference, so this relies on run_ calling the operation before it returns.
  run_([this, &item](EnginePage& page, const EngineContext& context, UiPort& ui) {
    if (auto task = ToolBarClicked(page, context, ui, item)) StartTask(std::move(*task));
  });
}

void HomePanel::StartTask(HomeTask task) {
  SetBusy(true);
  progressText_->setText(ToQ(task.title));
  // The worker lambda holds a plain pointer to the UI port and a QPointer to the panel. Each
  // posted callback checks the QPointer on the UI thread, so a panel destroyed mid-task is never
  // touched.
  UiPort* ui = &ui_;
  const QPointer<HomePanel> panel(this);
  worker_.Start([task = std::move(task), ui, panel](const StopToken& stop) {
    const TaskOutcome outcome = task.run(
        [ui, panel](const std::string& step) {
          // Each step is turned into a QString on the worker and only shown on the UI thread.
          ui->Post([panel, text = ToQ(step)] {
            if (panel) panel->TaskProgressed(text);
          });
        },
        stop);
    if (stop.StopRequested()) return;  // the window is closing: nothing is left to tell
    // The outcome is copied into the posted callback, so it outlives the worker lambda.
    ui->Post([panel, outcome] {
      if (panel) panel->TaskEnded(outcome);
    });
  });
}

void HomePanel::TaskProgressed(const QString& step) { progressText_->setText(step); }

void HomePanel::TaskEnded(const TaskOutcome& outcome) {
  // Ending the task re-enables the controls and clears the progress text; a notice is shown only
  // when the outcome carries one.
  SetBusy(false);
  progressText_->clear();
  if (!outcome.notice.empty()) ui_.ShowNotice(outcome.notice);
}

void HomePanel::SetBusy(bool busy) {
  busy_ = busy;
  // Only the tool bar and the three action buttons are locked; the plug-in combos and engine
  // options stay editable during a task.
  for (QWidget* control : std::initializer_list<QWidget*>{toolBar_, refresh_, endAll_, unpackPlugins_})
    control->setEnabled(!busy);
  progress_->setVisible(busy);
}

void HomePanel::Load(const HomePage& page) {
  RebuildToolBar(page.工具条);
  // The process list is rebuilt in full on each Load.
  processes_->clear();
  for (const ProcessRow& row : page.进程列表)
    new QTreeWidgetItem(processes_, {ToQ(row.name), QString::number(row.pid)});
  // The blockers stay in force until Load returns, so setting the combos emits no change signals.
  const QSignalBlocker holdFunction(functionPlugin_), holdAntiCheat(antiCheatPlugin_), holdLf(lfVersion_);
  functionPlugin_->setCurrentText(ToQ(page.老GOM功能插件));
  antiCheatPlugin_->setCurrentText(ToQ(page.老GOM反挂插件));
  // The LF list is refilled before the index is set, so page.LF版本 counts rows of the new list.
  lfVersion_->clear();
  for (const std::string& file : page.LF版本列表) lfVersion_->addItem(ToQ(file));
  lfVersion_->setCurrentIndex(page.LF版本);
  engines_->button(static_cast<int>(page.引擎选项))->setChecked(true);
}

void HomePanel::Store(HomePage& page) const {
  page.老GOM功能插件 = FromQ(functionPlugin_->currentText());
  page.老GOM反挂插件 = FromQ(antiCheatPlugin_->currentText());
  page.LF版本 = lfVersion_->currentIndex();
  // checkedId is -1 when no option is checked; std::max turns that into 0, the first engine
  // option.
  page.引擎选项 = static_cast<GeeEngine>(std::max(0, engines_->checkedId()));
}

}  // namespace qx
