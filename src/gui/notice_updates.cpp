/*
 * Starts the remote service's periodic updates, each of which writes its text into status item 5
 * of the main window.
 */
#include "gui/notice_updates.h"

#include <QPointer>

#include "common/ui/qt_text.h"

namespace qx {

void StartNoticeUpdates(RemoteService& remote, MainWindow& window, std::int64_t periodMs) {
  constexpr int kOnlineItem = 5;
  remote.StartUpdates(
      [window = QPointer<MainWindow>(&window)](const std::string& text) {
        if (window) window->SetStatusText(kOnlineItem, ToQ(text));
      },
      periodMs);
}

}  // namespace qx
