/*
 * Reads tool icons for ToolIconFeed. Start launches a worker that reads each tool's picture away
 * from the user-interface thread and collects the pictures into batches of kBatchSize. Each batch
 * is posted back through UiPort, and the shared BatchGate limits how many posted batches are still
 * pending. Stop closes the gate, stops the worker and raises generation_, so batches already
 * posted are ignored by Show when they arrive.
 */
#include "tool/ui/tool_icon_feed.h"

#include <QIcon>
#include <QListWidget>
#include <QPointer>
#include <utility>

#include "common/platform/batch_gate.h"
#include "common/ui/qt_text.h"
#include "common/ui/ui_port.h"
#include "tool/extension_tools.h"
#include "tool/ui/tool_list.h"

namespace qx {
namespace {

const QSize kPictureSize(kToolIconSize, kToolIconSize);

}  // namespace

ToolIconFeed::ToolIconFeed(QListWidget* list, UiPort& ui) : QObject(list), list_(list), ui_(ui) {}

ToolIconFeed::~ToolIconFeed() { Stop(); }

void ToolIconFeed::Start(const std::string& toolDir, std::vector<std::string> names, int firstRow) {
  Stop();
  if (names.empty()) return;
  gate_ = std::make_shared<BatchGate>(kBatchesAhead);
  loading_ = true;
  // The lambda captures copies and a QPointer instead of this. A posted batch can run after the
  // feed is destroyed, and feed is then null.
  worker_.Start([toolDir, names = std::move(names), firstRow, generation = generation_, gate = gate_, ui = &ui_,
                 feed = QPointer<ToolIconFeed>(this)](const StopToken& stop) {
    Batch batch{generation, {}, false};
    // False when the feed no longer wants batches.
    const auto handOver = [&] {
      // Enter returns false once Stop has closed the gate. In that case the worker ends without
      // posting.
      if (!gate->Enter()) return false;
      ui->Post([feed, gate, batch = std::move(batch)] {
        if (feed && feed->generation_ == batch.generation) feed->Show(batch);
        // Leave runs even when the batch is dropped, so every successful Enter is paired with a
        // Leave.
        gate->Leave();
      });
      batch = Batch{generation, {}, false};
      return true;
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (stop.StopRequested()) return;
      const std::string path = ToolPath(toolDir, names[i]);
      batch.pictures.push_back(
          {firstRow + static_cast<int>(i), names[i], path, ReadFilePicture(path, kPictureSize, Qt::black)});
      if (batch.pictures.size() == kBatchSize && !handOver()) return;
    }
    if (stop.StopRequested()) return;
    // With 40 names, batches of 16, 16 and 8 are sent, and the last one is marked last. With 32
    // names, an empty last batch is still sent so that loading_ turns false.
    batch.last = true;
    handOver();
  });
}

void ToolIconFeed::Stop() {
  if (gate_) gate_->Close();  // a worker waiting for the user-interface thread gives up at once
  worker_.Stop();
  gate_.reset();
  ++generation_;
  loading_ = false;
}

// An item that no longer shows the tool (the list was changed meanwhile) keeps its picture.
void ToolIconFeed::Show(const Batch& batch) {
  for (const Picture& picture : batch.pictures) {
    QListWidgetItem* item = list_->item(picture.row);
    if (!item || item->text() != ToQ(picture.name)) continue;
    item->setIcon(QIcon(FinishFilePicture(picture.read, picture.path, kPictureSize, Qt::black)));
  }
  if (batch.last) loading_ = false;
}

}  // namespace qx
