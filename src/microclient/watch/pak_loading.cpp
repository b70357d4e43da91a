/*
 * Drives a running micro-server through its own menus and dialogs to load the package list, once
 * for each new start message in its log. LoadPakIntoServer counts start messages in the log memo
 * that ControlsOf finds, and squares the count with the StartMessages state through Observe. Only
 * an unhandled message leads to RunLoad, which opens the file list, clicks the password button and
 * hands off to PickPakInDialog. SaveAndRestart then saves, closes the dialog, and stops and starts
 * the service. A stop request during any wait ends the run with kStopped; a missing control or a
 * time-out ends it with kFailed.
 */
#include "microclient/watch/pak_loading.h"

#include "common/process/running_processes.h"
#include "common/window/window_ops.h"
#include "microclient/watch/pak_picking.h"

namespace qx {
namespace {

constexpr std::uint32_t kSetFocusedTab = 0x1330;  // TCM_SETCURFOCUS

// Handles are looked up afresh on every pass; a field stays 0 when its window or menu is not
// found.
struct ServerControls {
  WindowHandle log = 0;
  MenuHandle service = 0;  // pop-up menu 0: 0 start, 1 stop
  MenuHandle files = 0;    // pop-up menu 1: 0 the file list
};

// Each lookup is skipped when its parent is 0, so the log is 0 if the page control, the sheet or
// the memo is missing. The two menus are taken from the bar whatever the log lookup found.
ServerControls ControlsOf(WindowSystem& windows, WindowHandle server) {
  ServerControls controls;
  const WindowHandle pages = windows.FindChildWindow(server, 0, "TPageControl", std::nullopt);
  const WindowHandle sheet = pages ? windows.FindChildWindow(pages, 0, "TTabSheet", "信息日志") : 0;
  controls.log = sheet ? windows.FindChildWindow(sheet, 0, "TMemo", std::nullopt) : 0;
  const MenuHandle bar = windows.MenuOf(server);
  controls.service = windows.SubMenuOf(bar, 0);
  controls.files = windows.SubMenuOf(bar, 1);
  return controls;
}

// The messages contain no letters, so counting them with case is counting without it.
int CountInLog(WindowSystem& windows, WindowHandle log, std::string_view message) {
  return CountOccurrences(WholeControlText(windows, log), message, true);
}

// A cleared log starts again; the restart's own message, once it shows, counts as handled.
void Observe(StartMessages& messages, int count) {
  // Example: handled 3 and a cleared log now counting 1 reset handled and failures to 0.
  // restartPending is kept, so the next check can still pair the restart with its message.
  if (count < messages.handled) messages = {0, messages.restartPending, 0};
  // Example: a load at count 2 leaves {2, true, 0}. The restart adds a third message, so count 3 >
  // 2 makes handled 3 and clears the flag. The caller then sees 3 <= 3 and reports nothing new.
  if (messages.restartPending && count > messages.handled) {
    ++messages.handled;
    messages.restartPending = false;
  }
}

// Both messages are posted, so this returns without waiting for the control to act on the click.
void Click(WindowSystem& windows, WindowHandle button) {
  windows.PostWindowMessage(button, kLeftButtonDown, kLeftButtonHeld, 0);
  windows.PostWindowMessage(button, kLeftButtonUp, 0, 0);
}

WindowHandle WaitForFileList(const WatchContext& context) {
  WindowQuery query;
  query.className = "TFrmFileList";
  query.title = "所有文件";
  query.pathPart = context.folder;
  query.timeoutMs = kDialogWaitMs;
  const std::int64_t found = WaitForWindow(context.platform, context.stop, query);
  // WaitForWindow's non-positive results (time-out or stop) all become 0.
  return found > 0 ? static_cast<WindowHandle>(found) : 0;
}

LoadOutcome Ended(const WatchContext& context) {
  return context.stop.StopRequested() ? LoadOutcome::kStopped : LoadOutcome::kFailed;
}

LoadOutcome EndOf(WaitEnd end) {
  return end == WaitEnd::kStopped ? LoadOutcome::kStopped : LoadOutcome::kFailed;
}

// Saves, closes the dialog, and stops and starts the service so it serves the new list.
LoadOutcome SaveAndRestart(const WatchContext& context, WindowHandle server, const ServerControls& controls,
                           WindowHandle dialog, WindowHandle save) {
  WindowSystem& windows = context.platform.windows;
  Clock& clock = context.platform.clock;
  // The dialog must answer before Save is clicked, or the click could be lost in a busy window.
  if (WaitEnd end = WaitUntilAnswers(context, dialog, "等待文件列表响应"); end != WaitEnd::kMet) return EndOf(end);
  if (!context.stop.Pause(clock, kStepPauseMs)) return LoadOutcome::kStopped;
  Click(windows, save);
  if (WaitEnd end = WaitUntilAnswers(context, dialog, "等待保存"); end != WaitEnd::kMet) return EndOf(end);
  // The close is posted again on each look until the dialog is gone, so a close that did not take
  // is retried every kStepPauseMs for up to kCloseTimeoutMs.
  WaitEnd closed = WaitUntil(context, kCloseTimeoutMs, [&] {
    if (!windows.IsWindowAlive(dialog)) return true;
    windows.PostClose(dialog);
    return false;
  });
  if (closed == WaitEnd::kTimedOut) LogTimeout(context, "关闭文件列表");
  if (closed != WaitEnd::kMet) return EndOf(closed);
  if (WaitEnd end = WaitUntilAnswers(context, server, "等待微端服务器响应"); end != WaitEnd::kMet) return EndOf(end);
  if (!context.stop.Pause(clock, kStepPauseMs)) return LoadOutcome::kStopped;
  // Old stop messages stay in the log, so only a count above the one taken before the click shows
  // that this stop finished.
  const int stopsBefore = CountInLog(windows, controls.log, kServiceStoppedText);
  ClickMenuItem(windows, server, controls.service, 1);
  const WaitEnd stopped = WaitUntil(context, kStopServiceTimeoutMs, [&] {
    return CountInLog(windows, controls.log, kServiceStoppedText) > stopsBefore;
  });
  if (stopped == WaitEnd::kTimedOut) LogTimeout(context, "等待停止服务完成");
  if (stopped != WaitEnd::kMet) return EndOf(stopped);
  // The start is not waited for; its own start message is absorbed later by Observe through
  // restartPending.
  ClickMenuItem(windows, server, controls.service, 0);
  return LoadOutcome::kLoaded;
}

LoadOutcome RunLoad(const WatchContext& context, WindowHandle server, const ServerControls& controls) {
  WindowSystem& windows = context.platform.windows;
  Clock& clock = context.platform.clock;
  WindowHandle dialog = WaitForFileList(context);
  // A file list that is already open is used first; only when none comes within kDialogWaitMs, and
  // no stop is pending, is it opened through item 0 of menu 1 and waited for again.
  if (dialog == 0 && !context.stop.StopRequested()) {
    ClickMenuItem(windows, server, controls.files, 0);
    dialog = WaitForFileList(context);
  }
  if (dialog == 0) return Ended(context);
  const WindowHandle pages = windows.FindChildWindow(dialog, 0, "TPageControl", std::nullopt);
  const WindowHandle panel = windows.FindChildWindow(dialog, 0, "TPanel", std::nullopt);
  if (pages == 0 || panel == 0) return LoadOutcome::kFailed;
  windows.PostWindowMessage(pages, kSetFocusedTab, 1, 0);
  const WindowHandle password = windows.FindChildWindow(panel, 0, "TButton", "载入pak密码");
  const WindowHandle save = windows.FindChildWindow(panel, 0, "TButton", "保存");
  if (!context.stop.Pause(clock, kStepPauseMs)) return LoadOutcome::kStopped;
  if (password == 0 || save == 0) return LoadOutcome::kFailed;
  Click(windows, password);
  if (!context.stop.Pause(clock, kStepPauseMs)) return LoadOutcome::kStopped;
  // Any PickCode other than kPickDone becomes kStopped if a stop was requested, else kFailed.
  if (PickPakInDialog(context) != kPickDone) return Ended(context);
  return SaveAndRestart(context, server, controls, dialog, save);
}

}  // namespace

LoadOutcome LoadPakIntoServer(const WatchContext& context, WindowHandle server, StartMessages& messages) {
  WindowSystem& windows = context.platform.windows;
  const ServerControls controls = ControlsOf(windows, server);
  // Without a log nothing is counted, and messages is left untouched.
  if (controls.log == 0) return LoadOutcome::kNothingNew;
  const int count = CountInLog(windows, controls.log, kServiceStartedText);
  Observe(messages, count);
  if (count <= messages.handled) return LoadOutcome::kNothingNew;

  WatchLog(context, kLoadPakLog);
  // A hidden server is only shown, and messages stays as it was, so the same message is still
  // unhandled on the next pass and the load runs then.
  if (!windows.IsWindowVisible(server)) {
    windows.ShowWindow(server, true);
    return LoadOutcome::kShown;
  }
  windows.ShowWindow(server, true);
  const LoadOutcome outcome = RunLoad(context, server, controls);
  if (outcome == LoadOutcome::kLoaded) {
    // The restart clicked by SaveAndRestart will add one start message; restartPending lets
    // Observe count it as handled.
    messages = {count, true, 0};
  } else if (outcome == LoadOutcome::kFailed && ++messages.failures >= kLoadAttempts) {
    WatchLog(context, kLoadFailedLog);
    messages = {count, messages.restartPending, 0};
  }
  return outcome;
}

}  // namespace qx
