/*
 * Lists and ends the processes whose executable lies under the chosen server root. Listing
 * compares resolved paths and leaves out this tool's own process. Ending reads each row's module
 * path again and ends a row only when that path is still inside the root, so a PID reused by
 * another program is spared. EndAllProcesses then keeps in the page only the rows that could not
 * be ended.
 */
#include "engine/home_processes.h"

#include "common/paths/comparable_path.h"
#include "common/paths/folder_relation.h"
#include "common/platform/platform.h"
#include "common/process/process_ops.h"
#include "common/text/text_no_case.h"
#include "common/ui/ui_port.h"
#include "engine/engine_context.h"
#include "engine/engine_page.h"
#include "engine/home_guards.h"

namespace qx {

std::vector<ProcessRow> ListServerProcesses(Platform& platform, const std::string& serverRoot) {
  std::vector<ProcessRow> rows;
  if (serverRoot.empty()) return rows;
  const ProcessId self = platform.processes.CurrentProcessId();
  const ProcessList list = ListProcesses(platform.processes, true, true);
  // Compared resolved: D:\P\x\..\ lists the programs of D:\P\ too.
  const std::string root = ComparablePath(serverRoot);
  // Stops at the shorter of the id and name lists, so lists of unequal length never index past
  // either.
  for (std::size_t i = 0; i < list.ids.size() && i < list.names.size(); ++i) {
    if (list.ids[i] == self) continue;
    std::string path = ProcessModulePath(platform.processes, platform.machine, list.ids[i]);
    // The module path is kept in the row so that later checks can compare against the path the row
    // was listed by.
    if (ComparableIsIn(ComparablePath(path), root)) rows.push_back({list.names[i], list.ids[i], std::move(path)});
  }
  return rows;
}

void RefreshProcessList(EnginePage& page, const EngineContext& context, UiPort& ui) {
  if (page.当前选择目录.empty()) return ui.ShowNotice(std::string(kChooseRootNotice));
  // Without a platform the list is emptied instead of kept.
  page.首页.进程列表 =
      context.platform ? ListServerProcesses(*context.platform, page.当前选择目录) : std::vector<ProcessRow>{};
}

EndProcessesResult EndServerProcesses(Platform& platform, const std::string& serverRoot,
                                      const std::vector<ProcessRow>& rows) {
  EndProcessesResult result;
  const ProcessId self = platform.processes.CurrentProcessId();
  std::vector<bool> stays(rows.size(), false);
  // Runs backwards over the rows. Rows that are spared or ended get no entry in stays, so they are
  // dropped from left.
  for (std::size_t i = rows.size(); i-- > 0;) {
    const ProcessRow& row = rows[i];
    if (row.pid == self ||
        !PathIsInFolder(ProcessModulePath(platform.processes, platform.machine, row.pid), serverRoot))
      continue;  // no longer the program that was listed: spared, its row dropped
    if (TerminateProcessById(platform.processes, row.pid)) {
      ++result.ended;
    } else {
      stays[i] = true;
      // Inserting at the front undoes the backward walk, so failed keeps the rows' on-screen
      // order.
      result.failed.insert(result.failed.begin(), row);
    }
  }
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (stays[i]) result.left.push_back(rows[i]);
  return result;
}

void EndAllProcesses(EnginePage& page, const EngineContext& context, UiPort& ui) {
  const std::string& root = page.当前选择目录;
  std::vector<ProcessRow>& rows = page.首页.进程列表;
  // Returns silently, without a notice, when there is no root, nothing is listed or no platform is
  // available.
  if (root.empty() || rows.empty() || !context.platform) return;
  if (IsDriveRoot(root)) return ui.ShowNotice(DriveRootNotice(root));
  if (!ui.AskYesNo("是否结束【" + root + "】下【所有进程】", "一键结束")) return;
  const EndProcessesResult result = EndServerProcesses(*context.platform, root, rows);
  // The page keeps only the rows that failed to end, in their original order.
  rows = result.left;
  ui.ShowNotice(result.failed.empty() ? std::string("完成") : EndFailureNotice(result.failed));
}

std::string EndFailureNotice(const std::vector<ProcessRow>& failed) {
  std::string text = "以下进程无法结束：";
  for (std::size_t i = 0; i < failed.size(); ++i)
    text += (i ? "、" : "") + failed[i].name + "(" + std::to_string(failed[i].pid) + ")";
  return text;
}

}  // namespace qx
