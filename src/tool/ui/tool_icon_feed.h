#pragma once
// Gives the tool items of a list their icons once the window is up. A worker reads the
// tools' files (a program's icon resource is parsed there) and hands the pictures over in
// batches through UiPort::Post; on the user-interface thread each batch's icons are set,
// finishing what only the desktop can draw. The worker runs at most two batches ahead, so
// input is handled between batches however many tools there are. Stopping or restarting
// the feed, and the end of its list, stop the worker; batches still on their way are
// dropped.
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/worker_thread.h"
#include "tool/ui/file_picture.h"

class QListWidget;

namespace qx {

class BatchGate;
class UiPort;

class ToolIconFeed : public QObject {
 public:
  static constexpr int kBatchSize = 16;
  static constexpr int kBatchesAhead = 2;

  // A child of list, so it ends with the list.
  ToolIconFeed(QListWidget* list, UiPort& ui);
  ~ToolIconFeed() override;

  // Reads the icons of the tools names, shown in the list's items from firstRow on, in
  // that order. A reading under way is stopped first.
  void Start(const std::string& toolDir, std::vector<std::string> names, int firstRow);
  // Ends the reading; what it handed over and was not shown yet is dropped.
  void Stop();
  // From Start until the last icon is set (false once stopped).
  bool Loading() const { return loading_; }

 private:
  struct Picture {  // one tool's picture as the worker read it
    int row = 0;
    std::string name;
    std::string path;
    FilePicture read;
  };
  struct Batch {
    int generation = 0;
    std::vector<Picture> pictures;
    bool last = false;
  };

  void Show(const Batch& batch);

  QListWidget* list_;
  UiPort& ui_;
  std::shared_ptr<BatchGate> gate_;
  int generation_ = 0;  // batches of an earlier reading are dropped
  bool loading_ = false;
  WorkerThread worker_;
};

}  // namespace qx
