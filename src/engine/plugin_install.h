#pragma once
// 安装插件 (old GOM): the chosen function and anti-cheat plug-in packages of
// ToolDir\插件_GOM\ installed into the server. Every job is extracted into a staging folder
// inside the server first; only when all of them succeeded are the gate folders swapped
// (old aside, new in, old deleted) and the rest merged over the server, so a failed job
// changes nothing, Mir200\PlugList.txt included.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/home_task.h"

namespace qx {

class ArchiveTool;
class UiPort;
struct EnginePage;

// The items of 引擎_老GOM功能插件 and 引擎_老GOM反挂插件, "不安装" first.
inline constexpr std::array<std::string_view, 4> kFunctionPlugins = {"不安装", "鸿盾", "神盾", "ESPB"};
inline constexpr std::array<std::string_view, 3> kAntiCheatPlugins = {"不安装", "鸿盾", "神盾"};

// One extraction: (archive, output folder, command, pre-filter).
struct ExtractJob {
  std::string archive, folder, command, preFilter;
  bool operator==(const ExtractJob&) const = default;
};

// What 安装插件 will do, worked out before anything changes.
struct PluginPlan {
  std::string notice;              // set: a package is missing ("鸿盾文件缺失"); nothing may change
  std::vector<ExtractJob> jobs;    // in the order they run
  std::vector<std::string> gates;  // gate folders replaced whole ("LoginGate", "RunGate")
  std::string plugList;            // the new Mir200\PlugList.txt, written after the jobs
  std::string launcherDir;         // set: ESPB's patch files go below this launcher folder
};

// The library a function plug-in loads: "HDunPlugin.dll" (鸿盾), "M2Load.dll" (神盾),
// "ESP-X32.dll" (ESPB); empty text for any other name.
std::string_view PluginLibrary(std::string_view plugin);

// ToolDir\插件_GOM\ + name + ".zip".
std::string PluginPackage(const std::string& toolDir, std::string_view name);

// The jobs for function plug-in F and anti-cheat plug-in A, in order: ESPB's patch files
// (into LauncherDir + "补丁文件夹\Data\" flat, or into ServerRoot with their folders
// when there is no launcher folder), 神盾's DBServer\*, then MIR200\* and LoginGate\* of
// F, then RunGate\* of A. A missing package stops before anything (F + "文件缺失", then
// A + "文件缺失"). The plug-in list becomes F's library alone, or stays currentList, and
// is rewritten (RewritePlugList).
PluginPlan PlanPluginInstall(const std::string& serverRoot, const std::string& launcherDir, const std::string& toolDir,
                             std::string_view function, std::string_view antiCheat, std::string_view currentList);

// Each distinct line once, in first-seen order, joined by CR LF; then blank lines and one
// leading and one trailing CR LF removed.
std::string RewritePlugList(std::string_view list);

// Runs the plan's jobs through the staging folder, swaps and merges, writes the plug-in
// list. Failure names the job (or the file) and leaves the server as it was. A launcher
// folder outside the server gets its own staging folder and is merged first, so a job or
// merge that fails there changes nothing at all.
TaskOutcome RunPluginPlan(const PluginPlan& plan, const std::string& serverRoot, ArchiveTool& archives,
                          const TaskProgress& progress, const StopToken& stop);

// The "安装插件" item: plans with the page's choices; a missing package stops here;
// nothing chosen gives a task that only says "完成"; a drive root or a folder without
// Mir200\M2Server.exe is refused; asks before replacing, naming the launcher folder's
// patch folder when ESPB's files go there from outside the server; gives the task.
// nullopt when it stopped.
std::optional<HomeTask> PrepareInstallPlugins(const EnginePage& page, const std::string& toolDir, ArchiveTool& archives,
                                              UiPort& ui);

}  // namespace qx
