/*
 * Fills the server's open-file dialog with F + "PAK.TXT" and clicks its open button.
 * PickPakInDialog checks that the list exists, waits for the dialog to appear and answer, and
 * walks its controls down to the edit. PathTaken then writes the path until it reads back. Each
 * missing piece returns its own PickCode, so the caller can tell where the sequence stopped.
 */
#include "microclient/watch/pak_picking.h"

#include "common/files/file_ops.h"
#include "common/window/window_ops.h"

namespace qx {
namespace {

// The edit takes the path: set, read back, kSetTextTries times at most.
bool PathTaken(const WatchContext& context, WindowHandle edit, const std::string& path) {
  WindowSystem& windows = context.platform.windows;
  // Set, compare, then pause. A read-back that matches on the first try returns at once. A stop
  // during a pause returns false without logging a time-out, and 20 mismatches log the time-out.
  for (int attempt = 0; attempt < kSetTextTries; ++attempt) {
    windows.SetControlText(edit, path);
    if (WholeControlText(windows, edit) == path) return true;
    if (!context.stop.Pause(context.platform.clock, kStepPauseMs)) return false;
  }
  LogTimeout(context, "设置PAK路径");
  return false;
}

}  // namespace

PickCode PickPakInDialog(const WatchContext& context) {
  const std::string list = context.folder + "PAK.TXT";
  // The list is checked before any waiting, so a missing file costs no time.
  if (!FileExists(list)) return kPickNoList;
  WindowQuery query;
  query.className = "#32770";
  query.title = std::string(kPakDialogTitle);
  query.pathPart = context.folder;
  query.timeoutMs = kDialogWaitMs;
  const std::int64_t found = WaitForWindow(context.platform, context.stop, query);
  if (found <= 0) return kPickNoDialog;
  const auto dialog = static_cast<WindowHandle>(found);
  if (WaitUntilAnswers(context, dialog, "等待PAK对话框响应") != WaitEnd::kMet) return kPickNoDialog;

  WindowSystem& windows = context.platform.windows;
  const WindowHandle open = windows.FindChildWindow(dialog, 0, "Button", "打开(&O)");
  if (open == 0) return kPickNoOpenButton;
  const WindowHandle comboEx = windows.FindChildWindow(dialog, 0, "ComboBoxEx32", std::nullopt);
  if (comboEx == 0) return kPickNoComboEx;
  const WindowHandle combo = windows.FindChildWindow(comboEx, 0, "ComboBox", std::nullopt);
  if (combo == 0) return kPickNoCombo;
  const WindowHandle edit = windows.FindChildWindow(combo, 0, "Edit", std::nullopt);
  if (edit == 0) return kPickNoEdit;
  if (WaitUntilAnswers(context, edit, "等待PAK路径框响应") != WaitEnd::kMet) return kPickNoEdit;
  if (!PathTaken(context, edit, list)) return kPickNoEdit;

  // Sent, not posted: the dialog must have taken the click before the watcher goes on.
  if (windows.SendWindowMessage(open, kLeftButtonDown, kLeftButtonHeld, 0) != 0) return kPickClickFailed;
  // A nonzero result from either send is taken as the button not having taken the click.
  if (windows.SendWindowMessage(open, kLeftButtonUp, 0, 0) != 0) return kPickClickFailed;
  return kPickDone;
}

}  // namespace qx
