#pragma once
// The 文件同步 window: paths dropped from one installation, every installation of its
// drive listed with the state of its copy, and the two syncs run on a worker with a
// progress line.
#include <QWidget>
#include <functional>
#include <memory>
#include <mutex>

#include "common/platform/worker_thread.h"
#include "sync/sync_page.h"
#include "sync/sync_run.h"

class QComboBox;
class QLabel;
class QListWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qx {

class UiPort;

class SyncWindow : public QWidget {
  Q_OBJECT

 public:
  using Runner = std::function<SyncReport(const SyncSource&, const std::vector<SyncRow>&, SyncMode, const StopToken&,
                                          const SyncProgressSink&)>;

  // runner does the copying on the worker (RunSync unless a test holds it).
  explicit SyncWindow(UiPort& ui, Runner runner = RunSync, QWidget* parent = nullptr);
  ~SyncWindow() override;

  // Dropped paths, as the drop target hands them over.
  void DroppedPaths(const std::vector<std::string>& paths);

 private:
  // The latest progress of the worker, shown by at most one queued update at a time.
  struct ProgressMailbox {
    std::mutex lock;
    SyncProgress latest;
    bool queued = false;
  };

  void BuildToolBar();
  void ToolBarClicked(const std::string& button);
  void StartSync(SyncMode mode);
  void SyncEnded(const SyncReport& report);
  void ShowProgress(const SyncProgress& progress);
  void ShowRowTip(QTreeWidgetItem* item, int column);
  void Store();
  void Load();

  UiPort& ui_;
  Runner runner_;
  SyncPage page_;
  QComboBox* paths_ = nullptr;
  QLabel* versionName_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QTreeWidget* rows_ = nullptr;
  QListWidget* adverts_ = nullptr;
  QLabel* progress_ = nullptr;
  std::shared_ptr<ProgressMailbox> mailbox_ = std::make_shared<ProgressMailbox>();
  WorkerThread worker_;  // last: stopped and joined before the rest goes
};

}  // namespace qx
