#pragma once
// The wizard 新建微端, opened modally from 新建 of 微端管理: a drive item, a folder name, a
// package of ToolDir, and optionally a package list to copy; 新建微端_执行 creates the
// micro-client, its extraction on a worker while the controls are disabled. Dropped
// paths (拖放对象1) fill the fields. The window stays open after a creation.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "common/platform/archive_tool.h"
#include "common/platform/clock.h"
#include "common/platform/machine.h"
#include "common/platform/worker_thread.h"
#include "microclient/new_micro_client.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qx {

class UiPort;

class NewMicroDialog : public QDialog {
  Q_OBJECT

 public:
  struct Services {
    std::string toolDir;
    std::vector<DriveInfo> drives;
    Clock* clock = nullptr;         // today's date for an empty name
    ArchiveTool* archives = nullptr;
    UiPort* ui = nullptr;
    // Adds the new folder (ending in "\") to 超列_微端列表 and the registry; true when done.
    std::function<bool(const std::string&)> registerFolder;
  };

  explicit NewMicroDialog(Services services, QWidget* parent = nullptr);
  ~NewMicroDialog() override;

  // An extraction is running.
  bool busy() const { return busy_; }

 protected:
  void reject() override;

 private:
  void Load();
  void Store();
  void Create();
  void Dropped(const std::vector<std::string>& paths);
  void Extracted(const CreationPlan& plan, const ExtractResult& result);
  void SetBusy(bool busy);

  Services services_;
  NewMicroPage page_;
  bool busy_ = false;
  bool closed_ = false;  // closed while extracting: a stopped extraction is not told
  QComboBox* drive_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* package_ = nullptr;
  QCheckBox* needPak_ = nullptr;
  QLineEdit* pak_ = nullptr;
  QPushButton* create_ = nullptr;
  WorkerThread worker_;  // last: joined before the controls go
};

}  // namespace qx
