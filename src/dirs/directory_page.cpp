/*
 * Carries out the 引擎管理 window's actions on the plain DirectoryPage data: handlers work through the
 * guide, tool and scan functions, show problems through the UiPort, and most end with
 * RefreshDirectoryPage, which reloads only the current tab's data. DirectoryContext's pointers may
 * be null; steps that need the shell, starter or clock are skipped then.
 */
#include "dirs/directory_page.h"

#include "common/paths/host_path.h"
#include "common/platform/shell.h"
#include "common/ui/ui_port.h"
#include "common/window/timing.h"
#include "dirs/guide_open.h"
#include "tool/extension_tools.h"
#include "tool/server_scan.h"
#include "tool/write_failures.h"

namespace qx {

void OpenDirectoryPage(DirectoryPage& page, const DirectoryContext& context, UiPort& ui,
                       const std::vector<std::string>& drives, const std::string& runningPaths) {
  // The guide is written before the refresh below so ReadGuide finds it; a failed write is only
  // told and the page still opens.
  if (!WriteDefaultGuideWhenMissing(context.toolDir))
    ui.ShowNotice(WriteFailureNotice({GuideFilePath(context.toolDir)}));
  // The installation tree is filled only here; refreshes leave it.
  page.目录管理框 = ScanServerFolders(drives, runningPaths);
  RefreshDirectoryPage(page, context);
}

void RefreshDirectoryPage(DirectoryPage& page, const DirectoryContext& context) {
  if (page.选择夹 == kGuideTab) page.目录引导列表框 = ReadGuide(context.toolDir);
  if (page.选择夹 == kToolsTab) page.扩展工具表 = ListExtensionTools(context.toolDir);
}

void DropOnDirectoryPage(DirectoryPage& page, const DirectoryContext& context, UiPort& ui,
                         const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (page.选择夹 == kGuideTab) AddGuideEntry(context.toolDir, path, ui);
    // Tool shortcuts need the shell; without it drops on page 1 do nothing.
    if (page.选择夹 != kToolsTab || !context.shell) continue;
    const AddToolOutcome outcome = AddToolShortcut(context.toolDir, path, *context.shell);
    if (outcome.result != AddTool::kAdded) ui.MessageBox(outcome.notice, "引擎管理");
  }
  // One refresh after all paths rather than one per path.
  RefreshDirectoryPage(page, context);
}

void DeleteGuideEntry(DirectoryPage& page, const DirectoryContext& context, UiPort& ui, const GuideEntry& entry) {
  const GuideDelete result = DeleteGuideLine(context.toolDir, entry.line, entry.text);
  // A successful deletion is silent.
  if (result == GuideDelete::kChanged) ui.ShowNotice(std::string(kGuideLineChanged));
  if (result == GuideDelete::kNotWritten) ui.ShowNotice(WriteFailureNotice({GuideFilePath(context.toolDir)}));
  RefreshDirectoryPage(page, context);
}

std::vector<std::string> OpenGuideEntry(const GuideEntry& entry, const std::vector<std::string>& tickedRoots,
                                        const DirectoryContext& context, UiPort& ui) {
  const GuideOpenPlan plan = PlanGuideOpen(entry, tickedRoots);
  for (const std::string& notice : plan.notices) ui.ShowNotice(notice);
  // No shell: nothing is opened, yet the planned paths are still returned.
  for (std::size_t i = 0; i < plan.paths.size() && context.shell; ++i) {
    // The pause comes between opens, never before the first, and is skipped without a clock.
    if (i > 0 && context.clock) PauseResponsive(ui, *context.clock, kGuideOpenPauseMs);
    context.shell->Open(plan.paths[i], "");
    ui.ProcessEvents();
  }
  return plan.paths;
}

void StartDirectoryTool(const DirectoryContext& context, UiPort& ui, const std::string& name,
                        const std::string& installation) {
  if (!context.starter) return;
  // No installation gives an empty folder argument.
  const std::string folder = installation.empty() ? std::string() : WithTrailingBackslash(installation);
  const ToolStartOutcome outcome = StartTool(context.toolDir, name, folder, *context.starter, context.registry);
  if (outcome.result != ToolStart::kStarted) ui.MessageBox(outcome.notice, "引擎管理");
}

}  // namespace qx
