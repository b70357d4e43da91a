/*
 * Shows the sync page: a combo of dropped paths, the version name, a toolbar, the tree of rows, a
 * progress line and an ad list. page_ holds all the state. Each user action calls Store to copy
 * the current path index and the ticks into page_, runs a page operation, then calls Load to
 * rebuild the widgets from page_. A sync runs on worker_ with copies of the source and rows. Its
 * progress reaches the UI thread through a shared mailbox and ui.Post, and SyncEnded refreshes the
 * list and reports the outcome.
 */
#include "sync/ui/sync_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/drop_target.h"
#include "common/ui/hover_tip.h"
#include "common/ui/qt_text.h"
#include "common/ui/ui_port.h"
#include "tool/ui/ad_list.h"

namespace qx {
namespace {

// Each label is also the button's object name and the text that ToolBarClicked compares against,
// so a change here must be matched there.
constexpr std::string_view kButtons[] = {"刷新", "全选", "取消", "反选", "同步文件", "强制同步"};
// The order matches the header labels set in the constructor.
enum Column { kTickColumn, kNameColumn, kPathColumn, kContentColumn, kTimeColumn, kFolderColumn };

QString ProgressText(const SyncProgress& progress) {
  return QStringLiteral("已检查 %1 个文件，已复制 %2 字节  %3")
      .arg(progress.files)
      .arg(progress.bytes)
      .arg(ToQ(progress.current));
}

Qt::CheckState Check(bool on) { return on ? Qt::Checked : Qt::Unchecked; }

// A check box that shows a finding: clicks and keys never change it.
class FindingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Returning false means a click or key never reaches the default handling that would toggle the
  // check box.
  bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
    return false;
  }
};

}  // namespace

SyncWindow::SyncWindow(UiPort& ui, Runner runner, QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(ui), runner_(std::move(runner)) {
  setObjectName(QStringLiteral("文件同步"));
  setWindowTitle(QStringLiteral("文件同步"));
  paths_ = new QComboBox(this);
  paths_->setObjectName(QStringLiteral("同步文件路径组"));
  paths_->setMinimumWidth(360);
  versionName_ = new QLabel(this);
  versionName_->setObjectName(QStringLiteral("同步文件版本名称"));
  BuildToolBar();
  rows_ = new QTreeWidget(this);
  rows_->setObjectName(QStringLiteral("文件同步框"));
  rows_->setHeaderLabels({"勾选", "名称", "路径", "内容对比", "日期对比", "版本目录"});
  rows_->setRootIsDecorated(false);
  rows_->setMouseTracking(true);
  rows_->header()->setSectionResizeMode(kPathColumn, QHeaderView::Stretch);
  // One delegate, owned by rows_, serves both finding columns.
  auto* findings = new FindingDelegate(rows_);
  rows_->setItemDelegateForColumn(kContentColumn, findings);
  rows_->setItemDelegateForColumn(kTimeColumn, findings);
  adverts_ = new AdList(this);  // filled by the remote notice
  adverts_->setMaximumHeight(60);
  progress_ = new QLabel(this);
  progress_->setObjectName(QStringLiteral("文件同步_进度"));

  auto* top = new QHBoxLayout;
  top->addWidget(paths_, 1);
  top->addWidget(versionName_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(toolBar_);
  layout->addWidget(rows_, 1);
  layout->addWidget(progress_);
  layout->addWidget(adverts_);
  new DropTarget(this, QStringLiteral("文件同步_拖放对象"),
                 [this](const std::vector<std::string>& paths) { DroppedPaths(paths); });

  // Only a user choice emits activated; Load's own setCurrentIndex runs under a QSignalBlocker.
  connect(paths_, &QComboBox::activated, this, [this](int index) {
    Store();
    ChooseSyncPath(page_, index);
    Load();
  });
  connect(rows_, &QTreeWidget::itemEntered, this, &SyncWindow::ShowRowTip);
  resize(760, 480);
  Load();
}

// The worker is stopped before the window goes; callbacks it has already posted find the QPointer
// null.
SyncWindow::~SyncWindow() { worker_.Stop(); }

void SyncWindow::BuildToolBar() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("文件同步_工具条"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (std::string_view text : kButtons) {
    QAction* action = toolBar_->addAction(ToQ(text));
    const std::string button(text);
    connect(action, &QAction::triggered, this, [this, button] { ToolBarClicked(button); });
    QWidget* widget = toolBar_->widgetForAction(action);
    widget->setObjectName(ToQ(text));
    if (text == "同步文件") HoverTip::Set(widget, ToQ(kSyncTip));
    if (text == "强制同步") HoverTip::Set(widget, ToQ(kForceSyncTip));
  }
}

void SyncWindow::DroppedPaths(const std::vector<std::string>& paths) {
  // Drops are ignored while a sync runs.
  if (page_.syncing) return;
  Store();
  DropSyncPaths(page_, paths, ui_);
  Load();
}

void SyncWindow::ToolBarClicked(const std::string& button) {
  if (!SyncToolBarActive(page_)) return;
  Store();
  if (button == "刷新") RefreshSyncList(page_);
  if (button == "全选") TickSyncRows(page_, TickAction::kAll);
  if (button == "取消") TickSyncRows(page_, TickAction::kNone);
  if (button == "反选") TickSyncRows(page_, TickAction::kInvert);
  // The sync buttons return before Load because StartSync calls Load itself after setting syncing.
  if (button == "同步文件") return StartSync(SyncMode::kCompare);
  if (button == "强制同步") return StartSync(SyncMode::kForce);
  Load();
}

void SyncWindow::StartSync(SyncMode mode) {
  // syncing is set before Load so the path combo is disabled during the sync.
  page_.syncing = true;
  Load();
  progress_->setText(ProgressText({}));
  QPointer<SyncWindow> window(this);
  // The source and rows are captured as copies, so edits to page_ never reach the running sync.
  // The copied shared_ptr keeps the mailbox alive for the worker.
  worker_.Start([window, mode, source = page_.source, rows = page_.文件同步框, runner = runner_, mailbox = mailbox_,
                 &ui = ui_](const StopToken& stop) {
    const auto progress = [window, mailbox, &ui](const SyncProgress& now) {
      std::lock_guard hold(mailbox->lock);
      mailbox->latest = now;
      // Progress is coalesced: if 100 reports arrive before the UI thread runs, one posted update
      // shows the hundredth.
      if (std::exchange(mailbox->queued, true)) return;
      ui.Post([window, mailbox] {
        SyncProgress shown;
        {
          std::lock_guard hold(mailbox->lock);
          shown = mailbox->latest;
          // queued is cleared under the lock after the read, so the next report posts a new
          // update.
          mailbox->queued = false;
        }
        if (window) window->ShowProgress(shown);
      });
    };
    const SyncReport report = runner(source, rows, mode, stop, progress);
    // The report travels by value inside the posted lambda.
    ui.Post([window, report] {
      if (window) window->SyncEnded(report);
    });
  });
}

void SyncWindow::SyncEnded(const SyncReport& report) {
  page_.syncing = false;
  // The list is refreshed so the row flags reflect the newly written copies.
  RefreshSyncList(page_);
  Load();
  progress_->setText(QStringLiteral("复制了 %1 个文件，%2 字节").arg(report.copied.size()).arg(report.bytes));
  const std::string failures = SyncFailureText(report);
  // A stopped sync with no failures shows neither a message box nor a notice.
  if (!failures.empty())
    ui_.MessageBox(failures, "文件同步");
  else if (!report.stopped)
    ui_.ShowNotice("同步完成");
}

void SyncWindow::ShowProgress(const SyncProgress& progress) {
  // Progress that arrives after SyncEnded has cleared syncing is dropped, so it cannot overwrite
  // the final totals.
  if (page_.syncing) progress_->setText(ProgressText(progress));
}

void SyncWindow::ShowRowTip(QTreeWidgetItem* item, int column) {
  // Only the name and path columns show the tip, which is the row's folder column text; the other
  // columns hide it.
  if (column != kNameColumn && column != kPathColumn) return QToolTip::hideText();
  const QRect cell = rows_->visualItemRect(item);
  QToolTip::showText(QCursor::pos(), item->text(kFolderColumn), rows_->viewport(), cell, kHoverTipMs);
}

void SyncWindow::Store() {
  // The index is -1 when the combo is empty.
  page_.当前路径 = paths_->count() > 0 ? paths_->currentIndex() : -1;
  // The loop is bounded by both counts in case the tree and page_ have different sizes.
  for (int i = 0; i < rows_->topLevelItemCount() && i < static_cast<int>(page_.文件同步框.size()); ++i)
    page_.文件同步框[static_cast<std::size_t>(i)].ticked =
        rows_->topLevelItem(i)->checkState(kTickColumn) == Qt::Checked;
}

void SyncWindow::Load() {
  {
    const QSignalBlocker hold(paths_);
    paths_->clear();
    for (const std::string& path : page_.同步文件路径组) paths_->addItem(ToQ(path));
    paths_->setCurrentIndex(page_.当前路径);
  }
  versionName_->setText(ToQ(page_.同步文件版本名称));
  rows_->setUpdatesEnabled(false);  // one redraw for the whole list
  rows_->clear();
  for (const SyncRow& row : page_.文件同步框) {
    auto* item =
        new QTreeWidgetItem(rows_, {QString(), ToQ(row.name), ToQ(row.path), QString(), QString(), ToQ(row.folder)});
    item->setCheckState(kTickColumn, Check(row.ticked));
    item->setCheckState(kContentColumn, Check(row.sameContent));
    item->setCheckState(kTimeColumn, Check(row.sameTime));
  }
  rows_->setUpdatesEnabled(true);
  toolBar_->setEnabled(SyncToolBarActive(page_));
  paths_->setEnabled(!page_.syncing);
}

}  // namespace qx
