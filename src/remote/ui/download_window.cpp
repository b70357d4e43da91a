/*
 * Builds the download window from one snapshot of the notice taken at construction. The update log
 * tree is filled at once, and the download tree gets its three category rows and then its file
 * rows, 200 per event-loop turn. Each file row is keyed by its entry index, and slots_ holds that
 * entry's DownloadSlot string, so status reports from the DownloadManager, forwarded through
 * context_.ui, are matched to rows by comparing slot strings. A row's button starts a download,
 * and a click on its MD5 column runs a digest on a WorkerThread kept in digests_.
 */
#include "remote/ui/download_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/digest/md5.h"
#include "common/files/file_ops.h"
#include "common/filesys/path_names.h"
#include "common/ui/qt_text.h"
#include "remote/download_manager.h"
#include "remote/download_paths.h"
#include "remote/remote_service.h"
#include "remote/ui/notice_trees.h"
#include "tool/ui/ad_list.h"
#include "tool/ui/open_link.h"

namespace qx {
namespace {

constexpr const char* kCategories[] = {"微端", "引擎", "工具"};
constexpr std::size_t kRowsPerTurn = 200;  // the window stays responsive while a long list fills
constexpr int kEntryRole = Qt::UserRole;   // a file row's entry index; -1 on category rows

// Row heights are not uniform because category, version, heading and detail rows each set their
// own height through SetRowHeight.
QTreeWidget* MakeTree(const char* name, QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(QString::fromUtf8(name));
  tree->setUniformRowHeights(false);
  tree->setExpandsOnDoubleClick(false);  // a click toggles (see RowClicked)
  return tree;
}

}  // namespace

// Without a remote service the window shows an empty NoticeRecord, so the loops over files below
// run zero times.
DownloadWindow::DownloadWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      notice_(context.remote ? context.remote->Notice().Snapshot() : std::make_shared<const NoticeRecord>()),
      tabs_(new QTabWidget(this)),
      downloads_(MakeTree("下载树形框", this)),
      log_(MakeTree("更新树形框", this)),
      manual_(new QPushButton(QStringLiteral("手动下载"), this)) {
  setObjectName(QStringLiteral("下载更新"));
  setWindowTitle(QStringLiteral("下载更新"));
  tabs_->setObjectName(QStringLiteral("选择夹EX1"));
  manual_->setObjectName(QStringLiteral("远程配置_手动下载"));
  downloads_->setColumnCount(kColumnCount);
  downloads_->setHeaderLabels({QStringLiteral("文件"), QStringLiteral("下载"), QStringLiteral("MD5"),
                               QStringLiteral("状态"), QStringLiteral("进度")});
  // Only the name column stretches; with the last section not stretched, the other columns keep
  // their own widths.
  downloads_->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  downloads_->header()->setStretchLastSection(false);
  log_->setHeaderHidden(true);
  tabs_->addTab(downloads_, QStringLiteral("下载文件"));
  auto* logPage = new QWidget;
  auto* logColumn = new QVBoxLayout(logPage);
  auto* logHeading = new QLabel(QStringLiteral("更新日志"), logPage);
  logHeading->setObjectName(QStringLiteral("更新日志"));
  logColumn->addWidget(logHeading);
  logColumn->addWidget(log_, 1);
  tabs_->addTab(logPage, QStringLiteral("更新公告"));

  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("窗口EX1"));
  auto* column = new QVBoxLayout(frame);
  column->addWidget(tabs_, 1);
  auto* bottom = new QHBoxLayout;
  AdList* adverts = MakeAdList(context, frame);
  adverts->setMaximumHeight(80);
  bottom->addWidget(adverts, 1);
  bottom->addWidget(manual_, 0, Qt::AlignBottom);
  column->addLayout(bottom);
  (new QVBoxLayout(this))->addWidget(frame);
  resize(720, 520);

  // The link is read from the snapshot, so the button opens the cloud link the notice held when
  // the window opened.
  connect(manual_, &QPushButton::clicked, this, [this] { OpenLink(notice_->cloudLink, context_.openWithShell); });
  connect(downloads_, &QTreeWidget::itemClicked, this, &DownloadWindow::RowClicked);
  connect(log_, &QTreeWidget::itemClicked, this, &DownloadWindow::RowClicked);

  FillLogTree(log_, notice_->updateLog);
  for (const char* category : kCategories) {
    auto* row = new QTreeWidgetItem(downloads_, {QString::fromUtf8(category)});
    // The -1 lets RowClicked tell a category row apart, so a click on its MD5 column only folds or
    // unfolds it.
    row->setData(0, kEntryRole, -1);
    SetRowHeight(row, kCategoryRowHeight);
    row->setExpanded(true);  // the files show at once; a click folds a category
    categories_.push_back(row);
  }
  // Both vectors are sized to the whole list up front, so FileRow answers null for an entry the
  // batched fill has not reached, and ShowStatus scans only the filled part.
  rows_.assign(notice_->files.size(), nullptr);
  slots_.assign(notice_->files.size(), {});
  if (context_.remote) {
    // Posted to the window only while it lives; the downloads go on without it.
    QPointer<DownloadWindow> window(this);
    // Each report is forwarded through ui.Post; the QPointer turns null once the window is
    // destroyed, so a report still queued after that is dropped.
    context_.remote->Downloads().SetListener(
        [window, &ui = context_.ui](const std::string& slot, const DownloadStatus& status) {
          ui.Post([window, slot, status] {
            if (window) window->ShowStatus(slot, status);
          });
        });
  }
  // Fills the first batch now; the rest follow through zero-delay timers.
  FillSomeFiles();
}

DownloadWindow::~DownloadWindow() {
  // Clearing the listener stops new reports for this window; reports already posted are dropped by
  // the QPointer check.
  if (context_.remote) context_.remote->Downloads().SetListener({});
}

QTreeWidgetItem* DownloadWindow::FileRow(std::size_t entry) const {
  return entry < rows_.size() ? rows_[entry] : nullptr;
}

std::string DownloadWindow::LocalPath(std::size_t entry) const {
  return DownloadLocalPath(context_.values.toolDir, notice_->files[entry].name);
}

DownloadOrder DownloadWindow::OrderOf(std::size_t entry) const {
  const NoticeFile& file = notice_->files[entry];
  // The CA file comes from the remote setup and is empty without a remote service.
  return {file.name, file.url, file.md5, LocalPath(entry), context_.remote ? context_.remote->Setup().caFile : ""};
}

void DownloadWindow::FillSomeFiles() {
  // Example: 450 files are added as 0-199, 200-399 and 400-449, each batch in its own event-loop
  // turn.
  const std::size_t end = std::min(notice_->files.size(), filled_ + kRowsPerTurn);
  for (; filled_ < end; ++filled_) AddFileRow(filled_);
  // With this as the timer's context, a pending batch is dropped if the window is destroyed before
  // it fires.
  if (!Filled()) QTimer::singleShot(0, this, &DownloadWindow::FillSomeFiles);
}

void DownloadWindow::AddFileRow(std::size_t entry) {
  const NoticeFile& file = notice_->files[entry];
  QTreeWidgetItem* category = nullptr;
  // The file's category is matched against the text shown on each category row.
  for (QTreeWidgetItem* row : categories_)
    if (FromQ(row->text(0)) == file.category) category = row;
  // An entry of an unknown category stands at the top level.
  auto* row = category ? new QTreeWidgetItem(category) : new QTreeWidgetItem(downloads_);
  row->setText(kNameColumn, ToQ(file.name));
  row->setIcon(kNameColumn, FileIcon(style(), IconKindOf(file.name)));
  row->setData(0, kEntryRole, static_cast<int>(entry));
  rows_[entry] = row;

  auto* download = new QPushButton(QStringLiteral("下载"));
  download->setObjectName(QStringLiteral("下载_%1").arg(entry));
  download->setEnabled(IsPlainFileName(file.name));  // a name that would leave its folder is only listed
  connect(download, &QPushButton::clicked, this, [this, entry] { StartDownload(entry); });
  downloads_->setItemWidget(row, kDownloadColumn, download);
  auto* progress = new QProgressBar;
  progress->setRange(0, 100);
  progress->setValue(0);
  progress->setFormat(QString());
  downloads_->setItemWidget(row, kProgressColumn, progress);

  const std::string path = LocalPath(entry);
  // The slot is stored as the row is made, so any report that arrives from now on can find this
  // row.
  slots_[entry] = DownloadSlot(OrderOf(entry));
  // The label only offers the check; CheckMd5 tests again that the file is there.
  if (!path.empty() && FileExists(path)) row->setText(kMd5Column, QStringLiteral("校验MD5"));
  if (context_.remote) {
    // A slot that already has a status in the manager shows it at once, for example a download
    // that kept running after an earlier window closed.
    const DownloadStatus status = context_.remote->Downloads().StatusOf(slots_[entry]);
    if (!status.status.empty()) ShowStatusInRow(entry, status);
  }
}

void DownloadWindow::RowClicked(QTreeWidgetItem* item, int column) {
  // File rows carry their entry, also those of an unknown category at the top level.
  const int entry = item->data(0, kEntryRole).toInt();
  // A click on the MD5 column of a file row checks the file. Any other click on a top-level row
  // with children toggles it, which covers category rows and the log's version rows. Top-level
  // files of an unknown category have no children and are left alone.
  if (item->treeWidget() == downloads_ && column == kMd5Column && entry >= 0)
    return CheckMd5(static_cast<std::size_t>(entry));
  if (!item->parent() && item->childCount() > 0) item->setExpanded(!item->isExpanded());
}

void DownloadWindow::StartDownload(std::size_t entry) {
  if (!context_.remote) return;
  DownloadManager& downloads = context_.remote->Downloads();
  const DownloadOrder order = OrderOf(entry);
  const std::string running = order.name + " 正在下载";
  // A second click while the slot is downloading only repeats the notice.
  if (downloads.Running(slots_[entry])) return context_.ui.ShowNotice(running);
  // Asked only about the file the download writes (NAME.未校验 for an unchecked program); the
  // old file stays in place until the new one is complete and checked.
  const std::string target = DownloadTarget(order);
  // Declining the overwrite question starts nothing.
  if (!target.empty() && FileExists(target) && !context_.ui.AskYesNo("是否覆盖文件", "覆盖文件")) return;
  // When Start refuses and the slot is running by then, the user is told so; any other refusal is
  // silent here.
  if (!downloads.Start(order)) {
    if (downloads.Running(slots_[entry])) context_.ui.ShowNotice(running);
    return;
  }
  DownloadStatus starting;
  starting.status = "初始化中";
  // The row shows 初始化中 at once, before the manager's first report arrives.
  ShowStatus(slots_[entry], starting);
}

// Called for every progress report of every download: the slots are compared, not built.
void DownloadWindow::ShowStatus(const std::string& slot, const DownloadStatus& status) {
  // Only filled rows are scanned; a report for a row not yet added is picked up by the StatusOf
  // call in AddFileRow.
  for (std::size_t entry = 0; entry < filled_; ++entry)
    if (slots_[entry] == slot) ShowStatusInRow(entry, status);
}

void DownloadWindow::ShowStatusInRow(std::size_t entry, const DownloadStatus& status) {
  QTreeWidgetItem* row = rows_[entry];
  // Transport and status are shown joined, with no separator.
  row->setText(kStatusColumn, ToQ(status.transport + status.status));
  if (auto* progress = qobject_cast<QProgressBar*>(downloads_->itemWidget(row, kProgressColumn))) {
    progress->setValue(status.Percent());
    // The bar's text stays empty until a total is known or the download is complete.
    progress->setFormat(status.total > 0 || status.complete ? ToQ(status.ProgressText()) : QString());
  }
  // A finished download whose file is in place offers the MD5 check again.
  if (status.complete && FileExists(LocalPath(entry))) row->setText(kMd5Column, QStringLiteral("校验MD5"));
}

void DownloadWindow::CheckMd5(std::size_t entry) {
  const std::string path = LocalPath(entry);
  if (path.empty() || !FileExists(path)) return;  // nothing to check
  QPointer<DownloadWindow> window(this);
  auto worker = std::make_unique<WorkerThread>();
  // The digest is taken on a worker thread, and the announced MD5 is captured by value for the
  // comparison made later on the UI thread.
  worker->Start([window, path, entry, announced = notice_->files[entry].md5, &ui = context_.ui](const StopToken&) {
    const std::string digest = Md5OfFile(path);
    ui.Post([window, entry, digest, announced] {
      if (!window) return;
      // The entry's row exists because a click on that row started this check.
      QTreeWidgetItem* row = window->rows_[entry];
      row->setText(kMd5Column, ToQ(digest));
      // Black text for a match, red for a mismatch.
      row->setForeground(kMd5Column,
                         QColor::fromRgba(digest == announced ? kDigestMatchColour : kDigestMismatchColour));
    });
  });
  // Each click adds one worker, and none is removed before the window goes.
  digests_.push_back(std::move(worker));
}

}  // namespace qx
