/*
 * Hosts the micro-client window: the tool bar and its three pop-up menus, the list, the log, the
 * advert list and the configuration panel, all working on one MicroPage. Every event goes through
 * Run, which stores the panel into the page, runs one operation and loads the page back into the
 * widgets. Operations that rebuild the list go through RunFilling, which feeds rows to the list in
 * batches and holds drops and closing until it ends. Finish runs once, saving only a complete
 * list.
 */
#include "microclient/ui/micro_client_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/ui/drop_target.h"
#include "common/ui/hover_tip.h"
#include "common/ui/qt_text.h"
#include "common/ui/ui_port.h"
#include "microclient/micro_preset.h"
#include "microclient/micro_process.h"
#include "microclient/micro_registry.h"
#include "microclient/micro_remove.h"
#include "microclient/micro_selection.h"
#include "microclient/micro_sort.h"
#include "microclient/micro_toolbar.h"
#include "microclient/ui/micro_list_widget.h"
#include "microclient/ui/micro_panel_widget.h"
#include "tool/ui/ad_list.h"

namespace qx {
namespace {

constexpr int kMenuDrop = 25;           // the pop-up menus open this far below the tool bar
constexpr std::size_t kFillBatch = 32;  // the fewest rows added to the list at once while it fills

// The window's UiPort while the list fills: before events are processed the rows read so
// far are added to the list, so it can be clicked while it grows.
class FillingUi : public UiPort {
 public:
  FillingUi(UiPort& base, std::function<void()> showRows) : base_(base), showRows_(std::move(showRows)) {}
  void ShowNotice(const std::string& text) override { base_.ShowNotice(text); }
  void MessageBox(const std::string& text, const std::string& title) override { base_.MessageBox(text, title); }
  bool AskYesNo(const std::string& text, const std::string& title) override { return base_.AskYesNo(text, title); }
  std::optional<std::string> AskText(const std::string& prompt, const std::string& suggestion) override {
    return base_.AskText(prompt, suggestion);
  }
  std::string ChooseFolder(const std::string& title) override { return base_.ChooseFolder(title); }
  std::string ChooseSaveFile(const std::string& title, const std::string& filter,
                             const std::string& suggestion) override {
    return base_.ChooseSaveFile(title, filter, suggestion);
  }
  std::string ChooseOpenFile(const std::string& title, const std::string& filter) override {
    return base_.ChooseOpenFile(title, filter);
  }
  // The rows are added before pending events are handled, so a click during the fill lands on rows
  // already in the list.
  void ProcessEvents() override {
    showRows_();
    base_.ProcessEvents();
  }
  void Post(std::function<void()> closure) override { base_.Post(std::move(closure)); }

 private:
  UiPort& base_;
  std::function<void()> showRows_;
};

}  // namespace

MicroClientWindow::MicroClientWindow(MicroContext context, UiPort& ui, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)), ui_(ui) {
  setObjectName(ToQ(kMicroWindowTitle));
  setWindowTitle(ToQ(kMicroWindowTitle));
  resize(1040, 640);
  new DropTarget(this, QStringLiteral("微端管理_拖放对象"),
                 [this](const std::vector<std::string>& paths) { AddDropped(paths); });
  WriteBuiltInMicroClientPreset(context_.toolDir);
  Build();  // the menus, then the panel (which fills the client-folder candidates)
  // Unlike 刷新, no cancel test is passed here; a close asked for meanwhile still takes effect once
  // RunFilling returns.
  RunFilling([](MicroPage& page, const MicroContext& c, UiPort& u) { return LoadRegistry(page, c, u); });
}

// Finish is guarded by finished_, so a window that was closed and then destroyed saves only once.
MicroClientWindow::~MicroClientWindow() { Finish(); }

void MicroClientWindow::Build() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("微端_工具条"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (std::string_view text : kMicroToolBarButtons) {
    QAction* action = toolBar_->addAction(ToQ(text));
    action->setObjectName(QStringLiteral("微端_工具条_") + ToQ(text));
    connect(action, &QAction::triggered, this, [this, text] { ButtonClicked(text); });
    if (const std::string_view hint = MicroToolBarHint(text); !hint.empty())
      HoverTip::Set(toolBar_->widgetForAction(action), ToQ(hint));
  }
  // Connected by the new micro-client wizard and the search window.
  ToolBarAction("新建")->setEnabled(false);
  ToolBarAction("搜索")->setEnabled(false);

  // Each menu item runs its operation through Run, so the panel is stored before it and the page
  // shown after it.
  removeMenu_ =
      BuildMenu("删除菜单", {kRemoveItems[0], kRemoveItems[1], kRemoveItems[2]}, [this](std::string_view item) {
        Run([item](MicroPage& page, const MicroContext& c, UiPort& u) { RemoveMicroClients(page, c, u, item); });
      });
  locateMenu_ = BuildMenu("定位菜单", {kLocateItems[0], kLocateItems[1]}, [this](std::string_view item) {
    Run([item](MicroPage& page, const MicroContext& c, UiPort& u) { LocateMicroClients(page, c, u, item); });
  });
  sortMenu_ = BuildMenu("排序菜单", {kSortItems[0], kSortItems[1], kSortItems[2], kSortItems[3], kSortItems[4]},
                        [this](std::string_view item) {
                          // The optional is dereferenced unchecked, so every kSortItems entry must
                          // be a name MicroSortNamed knows.
                          const MicroSort sort = *MicroSortNamed(item);
                          RunFilling([sort, this](MicroPage& page, const MicroContext& c, UiPort& u) {
                            // The sort gets a cancel test reading cancelFill_, which closeEvent
                            // sets.
                            return SortMicroClients(page, c, u, sort, [this] { return cancelFill_; });
                          });
                        });

  list_ = new MicroListWidget(this);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
    // The selection is read from the widget before Run, because Run ends in Load, which rewrites
    // it from the page; ShowSelection blocks signals there, so this handler does not run again.
    const std::vector<int> selected = list_->SelectedRows();
    const int current = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    Run([&selected, current](MicroPage& page, const MicroContext& c, UiPort& u) {
      SelectionChanged(page, c, u, selected, current);
    });
  });
  log_ = new QPlainTextEdit(this);
  log_->setObjectName(QStringLiteral("日志框"));
  log_->setReadOnly(true);
  adverts_ = new AdList(this);  // filled by the remote notice
  adverts_->setMaximumHeight(60);
  // The panel is given references to page_ and context_, which are already constructed when the
  // body runs.
  panel_ = new MicroPanelWidget(page_, context_, ui_, this);

  auto* left = new QSplitter(Qt::Vertical, this);
  left->addWidget(list_);
  left->addWidget(log_);
  // The list takes three parts of the height to the log's one; that column takes three parts of
  // the width to the panel's two.
  left->setStretchFactor(0, 3);
  left->setStretchFactor(1, 1);
  auto* body = new QSplitter(Qt::Horizontal, this);
  body->addWidget(left);
  body->addWidget(panel_);
  body->setStretchFactor(0, 3);
  body->setStretchFactor(1, 2);
  auto* column = new QVBoxLayout(this);
  column->addWidget(toolBar_);
  column->addWidget(body, 1);
  column->addWidget(adverts_);
}

QMenu* MicroClientWindow::BuildMenu(const char* name, std::initializer_list<std::string_view> items,
                                    const std::function<void(std::string_view)>& chosen) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QString::fromUtf8(name));
  // chosen is captured by copy because the caller's function object is a temporary that ends with
  // the BuildMenu call.
  for (std::string_view item : items)
    connect(menu->addAction(ToQ(item)), &QAction::triggered, this, [chosen, item] { chosen(item); });
  return menu;
}

QAction* MicroClientWindow::ToolBarAction(std::string_view text) const {
  // Found by the object name given when the button was made, so a text outside
  // kMicroToolBarButtons gives null.
  return toolBar_->findChild<QAction*>(QStringLiteral("微端_工具条_") + ToQ(text));
}

void MicroClientWindow::SetServerStartedHook(ServerStartedHook hook) { context_.serverStarted = std::move(hook); }

void MicroClientWindow::SetWatcherStopHook(std::function<void()> hook) { watcherStop_ = std::move(hook); }

void MicroClientWindow::AppendLog(std::string_view text) {
  qx::AppendLog(page_, text);
  ShowLog();  // only the log: the panel may hold what the user is typing
}

void MicroClientWindow::Run(const Operation& operation) {
  // The panel is stored first so the operation sees what the user typed; Load afterwards shows
  // what it changed.
  panel_->Store();
  operation(page_, context_, ui_);
  Load();
}

void MicroClientWindow::RunFilling(const std::function<bool(MicroPage&, const MicroContext&, UiPort&)>& operation) {
  // A second fill while one runs is dropped; ButtonClicked also ignores the tool bar meanwhile.
  if (filling_) return;
  filling_ = true;
  toolBar_->setEnabled(false);
  list_->setUpdatesEnabled(false);
  // The list is emptied, so rows are appended from zero as the operation adds them.
  list_->ShowRows({});
  // The redraw stays frozen until the end; the rows are there to be clicked meanwhile.
  // They join the list in batches of at least an eighth of those shown: the view lays out
  // every row after each addition, so one row at a time would cost the square of the rows.
  FillingUi ui(ui_, [this] {
    const std::size_t shown = list_->topLevelItemCount();
    // A batch is due once the page holds max(32, shown / 8) rows beyond those shown: with 100
    // shown it waits for 132 rows, with 400 shown for 450.
    if (page_.微端列表.size() >= shown + std::max<std::size_t>(kFillBatch, shown / 8))
      list_->AppendNewRows(page_.微端列表);
  });
  panel_->Store();
  // False marks a list cut short, and Finish then skips saving.
  listComplete_ = operation(page_, context_, ui);
  Load();
  list_->setUpdatesEnabled(true);
  toolBar_->setEnabled(true);
  filling_ = false;
  // The close is posted rather than called, so it runs after this call returns; closeEvent then
  // sees filling_ false and finishes.
  if (cancelFill_) return QTimer::singleShot(0, this, &QWidget::close);
  // std::exchange empties the queue before its paths are added, since they now go straight to Run.
  AddDropped(std::exchange(droppedWhileFilling_, {}));
}

void MicroClientWindow::AddDropped(const std::vector<std::string>& paths) {
  if (filling_) {
    droppedWhileFilling_.insert(droppedWhileFilling_.end(), paths.begin(), paths.end());
    return;
  }
  for (const std::string& path : paths)
    Run([&path](MicroPage& page, const MicroContext& c, UiPort& u) { AddMicroClient(page, c, u, path); });
}

void MicroClientWindow::Load() {
  panel_->Load();
  // Rows come before the selection, since ShowSelection skips rows the list does not hold yet.
  list_->ShowRows(page_.微端列表);
  list_->ShowSelection(page_.SelectedRows, page_.当前行);
  ShowLog();
}

void MicroClientWindow::ShowLog() {
  // Only a byte count of what was shown is kept, so the log box is rebuilt from nothing when 日志框
  // shrinks.
  if (page_.日志框.size() < shownLog_) {  // emptied
    log_->clear();
    shownLog_ = 0;
  }
  if (page_.日志框.size() > shownLog_) {
    // Example: with 10 bytes shown and 25 held, bytes 10 to 24 are appended and shownLog_ becomes
    // 25; CR LF turns into LF for the text box.
    QString added = ToQ(std::string_view(page_.日志框).substr(shownLog_));
    added.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    log_->moveCursor(QTextCursor::End);
    log_->insertPlainText(added);
    shownLog_ = page_.日志框.size();
  }
}

void MicroClientWindow::ButtonClicked(std::string_view button) {
  if (filling_) return;
  if (button == "刷新")
    return RunFilling([this](MicroPage& page, const MicroContext& c, UiPort& u) {
      return LoadRegistry(page, c, u, [this] { return cancelFill_; });
    });
  if (button == "打开") return Run(AddChosenMicroClient);
  if (button == "删除") return PopUp(removeMenu_, button);
  if (button == "定位") return PopUp(locateMenu_, button);
  if (button == "排序") return PopUp(sortMenu_, button);
  if (button == "启动" || button == "停止" || button == "自增启动") {
    // Redraws are held while the start, stop or increment runs and its Load rewrites the rows.
    list_->setUpdatesEnabled(false);
    if (button == "启动") Run(StartSelectedMicroClients);
    if (button == "停止") Run(StopSelectedMicroClients);
    if (button == "自增启动") Run(IncrementSelectedMicroClients);
    list_->setUpdatesEnabled(true);
    return;
  }
  if (button == "显示" || button == "隐藏") {
    const bool show = button == "显示";
    Run([show](MicroPage& page, const MicroContext& c, UiPort& u) { ShowSelectedMicroClients(page, c, u, show); });
  }
  // 标题 does nothing; 新建 and 搜索 are connected by their windows.
}

void MicroClientWindow::PopUp(QMenu* menu, std::string_view button) {
  const QWidget* under = toolBar_->widgetForAction(ToolBarAction(button));
  // The menu opens under the button's left edge (the window's when the button has no widget), 25
  // pixels below the tool bar.
  const int x = under ? under->mapToGlobal(QPoint(0, 0)).x() : mapToGlobal(QPoint(0, 0)).x();
  menu->popup(QPoint(x, frameGeometry().top() + toolBar_->height() + kMenuDrop));
}

void MicroClientWindow::closeEvent(QCloseEvent* event) {
  if (filling_) {  // the fill stops after its current row; the window closes then
    cancelFill_ = true;
    event->ignore();
    return;
  }
  // Finish runs before the base handler accepts the close.
  Finish();
  QWidget::closeEvent(event);
}

void MicroClientWindow::Finish() {
  if (finished_) return;
  finished_ = true;
  if (listComplete_) SaveRegistry(page_, context_, ui_);
  if (watcherStop_) watcherStop_();
}

}  // namespace qx
