#pragma once
// The 下载更新 window: 选择夹EX1 with the download tree 下载树形框 ("下载文件") and the
// update log tree 更新树形框 under its heading 更新日志 ("更新公告"), the advertisement list
// 广告列表 and the button 远程配置_手动下载 (the cloud drive). Both trees show the notice as it
// stood when the window opened. Downloads run in the program's DownloadManager: they go on
// when the window closes, and a click on a row whose file downloads says so.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/worker_thread.h"
#include "remote/download_job.h"
#include "remote/notice_record.h"
#include "tool/app_context.h"

class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qx {

class DownloadWindow : public QWidget {
  Q_OBJECT

 public:
  // Columns of the download tree.
  enum Column { kNameColumn, kDownloadColumn, kMd5Column, kStatusColumn, kProgressColumn, kColumnCount };

  explicit DownloadWindow(AppContext& context, QWidget* parent = nullptr);
  ~DownloadWindow() override;

  // The row of file entry i (null before the fill reached it).
  QTreeWidgetItem* FileRow(std::size_t entry) const;
  bool Filled() const { return filled_ == notice_->files.size(); }

 private:
  void FillSomeFiles();
  void AddFileRow(std::size_t entry);
  void RowClicked(QTreeWidgetItem* item, int column);
  void StartDownload(std::size_t entry);
  void CheckMd5(std::size_t entry);
  void ShowStatus(const std::string& slot, const DownloadStatus& status);
  void ShowStatusInRow(std::size_t entry, const DownloadStatus& status);
  std::string LocalPath(std::size_t entry) const;
  DownloadOrder OrderOf(std::size_t entry) const;

  AppContext& context_;
  std::shared_ptr<const NoticeRecord> notice_;
  QTabWidget* tabs_;
  QTreeWidget* downloads_;
  QTreeWidget* log_;
  QPushButton* manual_;
  std::vector<QTreeWidgetItem*> categories_;
  std::vector<QTreeWidgetItem*> rows_;  // by file entry
  std::vector<std::string> slots_;      // by file entry: its download's slot
  std::size_t filled_ = 0;
  std::vector<std::unique_ptr<WorkerThread>> digests_;  // MD5 checks, joined when the window goes
};

}  // namespace qx
