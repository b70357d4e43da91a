/*
 * Runs on a watcher thread after a LEG micro-server starts. Each pass, and until stopped, it first
 * looks for the server window; once found, it waits for the window to answer, clicks its first
 * menu command once, and returns. A window that disappears, either timeout, or a stop request ends
 * the loop.
 */
#include "microclient/watch/leg_start_watcher.h"

#include "common/window/window_ops.h"

namespace qx {

void LegStartWatcher(const WatchContext& context) {
  if (!CanDriveServerWindows(context)) return;
  WindowSystem& windows = context.platform.windows;
  Clock& clock = context.platform.clock;
  const ServerWindowQuery query{kLegServerClass, true, kServerTitlePart, {}};
  const std::int64_t start = clock.NowMs();
  std::int64_t identifiedAt = 0;
  WindowHandle server = 0;
  for (;;) {
    if (server == 0) {
      server = IdentifyServerWindow(context, query);
      // Refreshed on every pass without a window, so the answer timeout counts from the pass that
      // found it.
      identifiedAt = clock.NowMs();
      if (server == 0 && identifiedAt - start >= kIdentifyTimeoutMs) return LogTimeout(context, "识别微端服务器");
    }
    if (server != 0) {
      if (!windows.IsWindowAlive(server)) return;
      if (windows.IsResponsive(server)) {
        // Clicks item 0 of submenu 0 of the window's menu, then ends; the click is never repeated.
        ClickMenuItem(windows, server, windows.SubMenuOf(windows.MenuOf(server), 0), 0);
        return;
      }
      if (clock.NowMs() - identifiedAt >= kAnswerTimeoutMs) return LogTimeout(context, "等待微端服务器响应");
    }
    // Pause returns false once a stop is requested, which ends the watcher between passes.
    if (!context.stop.Pause(clock, kWatchPassMs)) return;
  }
}

}  // namespace qx
