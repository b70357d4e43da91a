#pragma once
// The home page's process list: every running program started from the chosen server,
// refreshed on demand and after each recognition, and ended all at once after a question.
// The tool's own process is never listed or ended.
#include <string>
#include <vector>

#include "engine/home_page.h"

namespace qx {

class UiPort;
struct EngineContext;
struct EnginePage;
struct Platform;

// The processes whose executable path (ProcessModulePath) lies below serverRoot, both
// compared resolved (ComparablePath), in the system's order; empty for an empty serverRoot.
std::vector<ProcessRow> ListServerProcesses(Platform& platform, const std::string& serverRoot);

// 引擎_刷新结束进程: "请选择版本目录" without a ServerRoot, else the list anew.
void RefreshProcessList(EnginePage& page, const EngineContext& context, UiPort& ui);

struct EndProcessesResult {
  std::vector<ProcessRow> left;    // the rows that stay listed (could not be ended), in list order
  std::vector<ProcessRow> failed;  // those of them that could not be ended
  int ended = 0;
};

// Ends the listed processes from the last row to the first. Each path is read again just
// before: a process whose path no longer lies below serverRoot (its id was reused) and
// the tool itself are spared and their rows dropped; a process that cannot be ended stays.
EndProcessesResult EndServerProcesses(Platform& platform, const std::string& serverRoot,
                                      const std::vector<ProcessRow>& rows);

// 引擎_一键结束进程: nothing without a ServerRoot or rows; a drive root is refused; asks
// "是否结束【" + ServerRoot + "】下【所有进程】"; then ends them and says "完成", or names
// those that could not be ended.
void EndAllProcesses(EnginePage& page, const EngineContext& context, UiPort& ui);

// The notice naming processes that could not be ended: "以下进程无法结束：name(pid)、…".
std::string EndFailureNotice(const std::vector<ProcessRow>& failed);

}  // namespace qx
