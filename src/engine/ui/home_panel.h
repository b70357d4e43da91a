#pragma once
// The home page "首页" of the engine configuration window: the tool bar 引擎_工具条, the
// process list with its refresh and end-all buttons, the old GOM plug-in choices, the LF
// package list and options, and the plug-in collection button. Its long operations run
// on a worker: the controls are disabled and a progress line shows until it ends.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "common/platform/worker_thread.h"
#include "engine/engine_context.h"
#include "engine/home_task.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace qx {

class UiPort;
struct EnginePage;
struct HomePage;

class HomePanel : public QWidget {
  Q_OBJECT

 public:
  using Operation = std::function<void(EnginePage&, const EngineContext&, UiPort&)>;
  // Runs an operation on the window's page state: controls stored, run, controls shown.
  using RunOperation = std::function<void(const Operation&)>;

  HomePanel(RunOperation run, UiPort& ui, QWidget* parent = nullptr);
  ~HomePanel() override;

  void Load(const HomePage& page);
  void Store(HomePage& page) const;

  // A task is running on the worker.
  bool busy() const { return busy_; }

 private:
  QWidget* ProcessColumn();
  QWidget* OptionColumn();
  void RebuildToolBar(const std::vector<std::string>& items);
  void ItemClicked(const std::string& item);
  void StartTask(HomeTask task);
  void TaskProgressed(const QString& step);
  void TaskEnded(const TaskOutcome& outcome);
  void SetBusy(bool busy);

  RunOperation run_;
  UiPort& ui_;
  std::vector<std::string> items_;
  bool busy_ = false;

  QToolBar* toolBar_ = nullptr;
  QTreeWidget* processes_ = nullptr;
  QPushButton* refresh_ = nullptr;
  QPushButton* endAll_ = nullptr;
  QComboBox* functionPlugin_ = nullptr;
  QComboBox* antiCheatPlugin_ = nullptr;
  QComboBox* lfVersion_ = nullptr;
  QButtonGroup* engines_ = nullptr;
  QPushButton* unpackPlugins_ = nullptr;
  QLabel* progressText_ = nullptr;
  QProgressBar* progress_ = nullptr;
  WorkerThread worker_;  // last: stopped and joined before the controls go
};

}  // namespace qx
