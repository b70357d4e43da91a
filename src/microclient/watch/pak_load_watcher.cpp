/*
 * Runs on a watcher thread after a GEE micro-server starts, checking on every pass that both
 * package lists are present and the server's list still holds the original marker. Once the server
 * window is found, each responsive pass hands it to LoadPakIntoServer along with a StartMessages
 * value that persists across passes. The watcher ends on a failed list check, a vanished window, a
 * kStopped outcome, the identification timeout, or a stop request.
 */
#include "microclient/watch/pak_load_watcher.h"

#include "common/files/file_ops.h"
#include "common/process/running_processes.h"
#include "common/text/text_file.h"
#include "microclient/watch/leg_start_watcher.h"
#include "microclient/watch/pak_loading.h"

namespace qx {
namespace {

// Both package lists are there and the server's is the original one; logged when not.
bool PackageListsHold(const WatchContext& context) {
  // The server's list sits in its 微端程序 subfolder; the other list sits in the micro-client folder
  // itself.
  const std::string serverList = context.folder + "微端程序\\PAK.TXT";
  if (!FileExists(context.folder + "PAK.TXT") || !FileExists(serverList)) {
    WatchLog(context, kPakMissingLog);
    return false;
  }
  // A server list with no occurrence of kPakMarker counts as not original.
  if (CountOccurrences(ReadTextFile(serverList), kPakMarker, false) == 0) {
    WatchLog(context, kPakNotOriginalLog);
    return false;
  }
  return true;
}

}  // namespace

void PakLoadWatcher(const WatchContext& context) {
  if (!CanDriveServerWindows(context)) return;
  WindowSystem& windows = context.platform.windows;
  Clock& clock = context.platform.clock;
  const ServerWindowQuery query{kGeeServerClass, false, kServerTitlePart, {kLfEngineName, kGxxServerName}};
  const std::int64_t start = clock.NowMs();
  WindowHandle server = 0;
  StartMessages messages;
  for (;;) {
    // Checked before each pass, so a list that is removed or replaced mid-watch ends the watcher.
    if (!PackageListsHold(context)) return;
    if (server == 0) {
      server = IdentifyServerWindow(context, query);
      if (server != 0) {
        // Logged once, since server stays set for the remaining passes.
        WatchLog(context, kIdentifiedLog);
      } else if (clock.NowMs() - start >= kIdentifyTimeoutMs) {
        return LogTimeout(context, "识别微端服务器");
      }
    }
    if (server != 0) {
      if (!windows.IsWindowAlive(server)) return;
      // messages lives outside the loop, so LoadPakIntoServer can carry its progress from one pass
      // to the next.
      if (windows.IsResponsive(server) && LoadPakIntoServer(context, server, messages) == LoadOutcome::kStopped)
        return;
    }
    if (!context.stop.Pause(clock, kWatchPassMs)) return;
  }
}

}  // namespace qx
