/*
 * Makes a window a drop target through an event filter: drag entry and movement are accepted only
 * when the data holds a local file path, and a drop hands those paths, converted by
 * ToolPathFromHost, to the handler.
 */
#include "common/ui/drop_target.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "common/ui/qt_text.h"

namespace qx {
namespace {

// Non-file URLs and empty local paths are skipped, so a drag of web links yields no paths.
std::vector<std::string> LocalPaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) paths.push_back(ToolPathFromHost(url.toLocalFile()));
  return paths;
}

}  // namespace

DropTarget::DropTarget(QWidget* window, const QString& name, Handler handler)
    : QObject(window), handler_(std::move(handler)) {
  setObjectName(name);
  // Without this the window receives no drag events for the filter to see.
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

bool DropTarget::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (LocalPaths(drag->mimeData()).empty()) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::vector<std::string> paths = LocalPaths(drop->mimeData());
      if (paths.empty()) return false;
      drop->acceptProposedAction();
      handler_(paths);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace qx
