/*
 * Plans and runs the old-GOM plug-in install. PrepareInstallPlugins checks the page's choices and
 * has PlanPluginInstall turn them into extraction jobs, gate names and a new plug-in list. It then
 * asks the user and wraps RunPluginPlan in a task. RunPluginPlan extracts every job into a Staging
 * folder, merges a launcher folder outside the server, and swaps gates with renames recorded for
 * Undo. It then merges the rest and writes PlugList.txt last; the Staging destructors remove their
 * folders on every return.
 */
#include "engine/plugin_install.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/host_entry.h"
#include "common/filesys/path_names.h"
#include "common/filesys/tree_merge.h"
#include "common/paths/folder_relation.h"
#include "common/paths/host_path.h"
#include "common/platform/archive_tool.h"
#include "common/text/blank_lines.h"
#include "common/text/gbk.h"
#include "common/text/text_file.h"
#include "common/ui/ui_port.h"
#include "engine/engine_page.h"
#include "engine/engine_unpack.h"
#include "engine/home_guards.h"
#include "engine/version_paths.h"
#include "tool/tool_values.h"
#include "engine/server_root.h"

namespace qx {
namespace {

constexpr std::string_view kPlugListFile = "Mir200\\PlugList.txt";
constexpr std::string_view kPatchFilter = "登录器\\补丁文件夹\\Data\\*";

std::string PatchDataFolder(const std::string& launcherDir) { return launcherDir + "补丁文件夹\\Data\\"; }

// An empty choice and kNoPlugin both mean nothing to install for that slot.
bool Chosen(std::string_view plugin) { return !plugin.empty() && plugin != kNoPlugin; }

bool IsHostFolder(const std::string& host) { return HostEntryFacts(host, false).IsFolder(); }

// A rename done while installing, undone when a later step fails.
struct Rename {
  std::string from, to;
};

// The staging folder inside the server: new/ takes the extracted jobs, old/ the gate
// folders set aside, replaced/ the files the merge replaces. Removed with everything in
// it when the installation ends, however it ends.
class Staging {
 public:
  // Made inside the host root because SwapGates moves folders between it and the root with
  // std::rename, which needs both on one file system. A failure creating new/, old/ or replaced/
  // deletes the partial folder and leaves ready() false.
  explicit Staging(const std::string& hostRoot) : root_(hostRoot) {
    const std::string folder = MakeHostTemporaryFolder(hostRoot + "/.qx-plugins-");
    if (folder.empty()) return;
    folder_ = folder;
    if (!MakeHostFolder(New(), true) || !MakeHostFolder(Old(), true) || !MakeHostFolder(Replaced(), true))
      folder_.clear();
    if (folder_.empty()) DeleteFolderTree(folder);
  }
  ~Staging() {
    if (!folder_.empty()) DeleteFolderTree(folder_);
  }
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

  bool ready() const { return !folder_.empty(); }
  std::string New() const { return folder_ + "/new"; }
  std::string Old() const { return folder_ + "/old"; }
  std::string Replaced() const { return folder_ + "/replaced"; }

  // Where a job's output folder (inside the server) lands in new/; empty when it lies
  // outside the server or is reached through a link below it (it lies elsewhere then).
  std::string StagedFolder(const std::string& folder) const {
    const std::string host = ResolveHostFolder(folder);
    // The root itself maps to new/ as a whole; for example, root /srv/s and folder /srv/s/Mir200
    // give new/Mir200.
    if (host == root_) return New();
    // Requiring root_ plus a slash keeps a sibling such as /srv/s2 from counting as inside /srv/s.
    if (!host.starts_with(root_ + "/") || ReachedThroughLink(root_, host)) return {};
    return New() + host.substr(root_.size());
  }

 private:
  std::string root_;
  std::string folder_;
};

std::string JobName(const ExtractJob& job) { return FileNameOf(job.archive) + " " + job.preFilter; }

// Swaps each gate folder: the one in place (any letter case) aside into old/, the staged
// one in. The gate that could not be swapped; empty when all were.
std::string SwapGates(const std::vector<std::string>& gates, const std::string& hostRoot, const Staging& staging,
                      std::vector<Rename>& done) {
  // Stops at the first failed rename, leaving in done what already moved so the caller can reverse
  // it.
  for (const std::string& gate : gates) {
    const std::string staged = ResolveHostPath(staging.New() + "/" + gate);
    if (!IsHostFolder(staged)) continue;  // the job put nothing there
    const std::string current = ResolveHostPath(hostRoot + "/" + gate);
    // When the gate already exists at its resolved path, the staged folder takes that same path;
    // otherwise it goes to root plus the gate name.
    const std::string target = IsHostFolder(current) || FileExists(current) ? current : hostRoot + "/" + gate;
    if (FileExists(current)) {
      const std::string aside = staging.Old() + "/" + FileNameOf(current);
      if (std::rename(current.c_str(), aside.c_str()) != 0) return gate;
      done.push_back({current, aside});
    }
    if (std::rename(staged.c_str(), target.c_str()) != 0) return gate;
    done.push_back({staged, target});
  }
  return {};
}

void Undo(std::vector<Rename>& done) {
  // Reverses in last-first order, so a staged gate leaves its place before the old gate is renamed
  // back into it.
  for (auto it = done.rbegin(); it != done.rend(); ++it) std::rename(it->to.c_str(), it->from.c_str());
  done.clear();
}

}  // namespace

std::string_view PluginLibrary(std::string_view plugin) {
  if (plugin == "鸿盾") return "HDunPlugin.dll";
  if (plugin == "神盾") return "M2Load.dll";
  if (plugin == "ESPB") return "ESP-X32.dll";
  return {};
}

std::string PluginPackage(const std::string& toolDir, std::string_view name) {
  return ToolFile(toolDir, kPluginFolder) + "\\" + std::string(name) + ".zip";
}

PluginPlan PlanPluginInstall(const std::string& serverRoot, const std::string& launcherDir, const std::string& toolDir,
                             std::string_view function, std::string_view antiCheat, std::string_view currentList) {
  PluginPlan plan;
  std::string list(currentList);
  const std::string functionPackage = PluginPackage(toolDir, function);
  const std::string antiCheatPackage = PluginPackage(toolDir, antiCheat);
  if (Chosen(function)) {
    // With a launcher folder, ESPB's patch files are extracted with E into its patch Data folder
    // without their paths; without one, they go into the server root with their folders.
    if (function == "ESPB") {
      if (launcherDir.empty())
        plan.jobs.push_back({functionPackage, serverRoot, "X -Y", std::string(kPatchFilter)});
      else
        plan.jobs.push_back({functionPackage, PatchDataFolder(launcherDir), "E -Y", std::string(kPatchFilter)});
      plan.launcherDir = launcherDir;
    } else if (function == "神盾") {
      plan.jobs.push_back({functionPackage, serverRoot, "X -Y", "DBServer\\*"});
    }
    // The check follows the push, but a missing package returns a fresh plan, dropping those jobs;
    // function is checked before anti-cheat.
    if (!FileExists(functionPackage)) return {std::string(function) + "文件缺失", {}, {}, {}};
  }
  if (Chosen(antiCheat) && !FileExists(antiCheatPackage)) return {std::string(antiCheat) + "文件缺失", {}, {}, {}};
  if (Chosen(function)) {
    plan.gates.push_back("LoginGate");
    // For example, 神盾 gives "M2Load.dll\r\n", whose trailing CR LF RewritePlugList then strips.
    list = std::string(PluginLibrary(function)) + "\r\n";  // the list held before is dropped
    plan.jobs.push_back({functionPackage, serverRoot, "X -Y", "MIR200\\*"});
    plan.jobs.push_back({functionPackage, serverRoot, "X -Y", "LoginGate\\*"});
  }
  if (Chosen(antiCheat)) {
    plan.gates.push_back("RunGate");
    plan.jobs.push_back({antiCheatPackage, serverRoot, "X -Y", "RunGate\\*"});
  }
  plan.plugList = RewritePlugList(list);
  return plan;
}

std::string RewritePlugList(std::string_view list) {
  // The set holds views into list, which must outlive the loop, and only the first kept line has
  // no separator before it; for example, "a\r\nb\r\na" gives "a\r\nb".
  std::set<std::string_view> seen;
  std::string joined;
  for (std::size_t start = 0;;) {
    const std::size_t end = list.find("\r\n", start);
    const std::string_view line = list.substr(start, end == std::string_view::npos ? end : end - start);
    if (seen.insert(line).second) joined.append(seen.size() == 1 ? "" : "\r\n").append(line);
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  return RemoveBlankLines(joined);
}

TaskOutcome RunPluginPlan(const PluginPlan& plan, const std::string& serverRoot, ArchiveTool& archives,
                          const TaskProgress& progress, const StopToken& stop) {
  // This staging object lives for the whole function, so its destructor removes the folder on
  // every return below, success included.
  const std::string hostRoot = ResolveHostFolder(serverRoot);
  const Staging staging(hostRoot);
  if (!IsHostFolder(hostRoot) || !staging.ready()) return {WriteFailureNotice({serverRoot}), true};
  // The launcher folder is the user's own choice and may lie outside the server.
  std::optional<Staging> launcherStaging;
  const std::string hostLauncher = ResolveHostFolder(plan.launcherDir);
  // A launcher folder inside the server goes through the server's staging; only one outside it
  // gets a second staging folder.
  if (!plan.launcherDir.empty() && !HoldsFolder(serverRoot, plan.launcherDir)) {
    launcherStaging.emplace(hostLauncher);
    if (!IsHostFolder(hostLauncher) || !launcherStaging->ready())
      return {"安装失败：" + WriteFailureNotice({plan.launcherDir}), true};
  }

  for (const ExtractJob& job : plan.jobs) {
    // Checked only between jobs, before any merge or swap, so stopping here leaves the server as
    // it was.
    if (stop.StopRequested()) return {{}, true};  // the window is closing; nothing changed
    progress("正在解压 " + JobName(job));
    std::string staged = staging.StagedFolder(job.folder);
    // The server's staging is tried first, then the launcher's; a folder under neither fails the
    // install before extraction.
    if (staged.empty() && launcherStaging) staged = launcherStaging->StagedFolder(job.folder);
    if (staged.empty()) return {"安装失败：" + JobName(job) + "\r\n" + job.folder, true};
    const ExtractResult result = archives.Extract({job.archive, staged, job.command, job.preFilter, "", &stop});
    if (!result.ok) return {"安装失败：" + JobName(job) + "\r\n" + result.message, true};
  }

  progress("正在替换网关和文件");
  if (launcherStaging) {
    const ExtractResult patched =
        MergeExtractedTree(launcherStaging->New(), hostLauncher, launcherStaging->Replaced());
    if (!patched.ok) return {"安装失败：" + plan.launcherDir + "\r\n" + patched.message, true};
  }
  std::vector<Rename> swapped;
  // A failed swap reverses the renames already made, putting old gates back before the gate is
  // named.
  if (const std::string gate = SwapGates(plan.gates, hostRoot, staging, swapped); !gate.empty()) {
    Undo(swapped);
    return {"安装失败：" + WriteFailureNotice({serverRoot + gate}), true};
  }
  const ExtractResult merged = MergeExtractedTree(staging.New(), hostRoot, staging.Replaced());
  if (!merged.ok) {
    Undo(swapped);
    return {"安装失败：" + merged.message, true};
  }
  const std::string plugList = serverRoot + std::string(kPlugListFile);
  // Written last and converted to GBK; by this point the gates and files are already in place.
  if (!WriteBytes(plugList, Utf8ToGbk(plan.plugList))) return {WriteFailureNotice({plugList}), true};
  return {"完成", false};
}

std::optional<HomeTask> PrepareInstallPlugins(const EnginePage& page, const std::string& toolDir, ArchiveTool& archives,
                                              UiPort& ui) {
  const std::string root = page.当前选择目录;
  const std::string launcher = LauncherDirOf(page);
  const std::string function = page.首页.老GOM功能插件, antiCheat = page.首页.老GOM反挂插件;
  // Both choices must be items of the fixed lists; anything else stops before planning.
  const bool known =
      std::find(kFunctionPlugins.begin(), kFunctionPlugins.end(), function) != kFunctionPlugins.end() &&
      std::find(kAntiCheatPlugins.begin(), kAntiCheatPlugins.end(), antiCheat) != kAntiCheatPlugins.end();
  if (!known) {
    ui.ShowNotice("未知的插件：" + function + " " + antiCheat);
    return std::nullopt;
  }
  PluginPlan plan =
      PlanPluginInstall(root, launcher, toolDir, function, antiCheat, ReadTextFile(root + std::string(kPlugListFile)));
  if (!plan.notice.empty()) {
    ui.ShowNotice(plan.notice);
    return std::nullopt;
  }
  if (plan.jobs.empty())  // nothing chosen: nothing to touch
    return HomeTask{"安装插件", [](const TaskProgress&, const StopToken&) { return TaskOutcome{"完成", false}; }};
  // Comes after planning, so a missing package is reported even for a refused root, and the
  // empty-plan task above skips it.
  if (RefuseForeignRoot(root, ui)) return std::nullopt;
  std::string chosen;
  for (const std::string& plugin : {function, antiCheat})
    if (Chosen(plugin) && chosen.find(plugin) == std::string::npos) chosen += (chosen.empty() ? "" : "、") + plugin;
  std::string question = "是否安装【" + chosen + "】到【" + root + "】";
  // Same condition that gives RunPluginPlan a separate launcher staging folder.
  if (!plan.launcherDir.empty() && !HoldsFolder(root, plan.launcherDir))
    question += "\r\n补丁文件放入【" + PatchDataFolder(plan.launcherDir) + "】";
  if (!ui.AskYesNo(question, "安装插件")) return std::nullopt;
  return HomeTask{"安装插件",
                  [&archives, plan = std::move(plan), root](const TaskProgress& progress, const StopToken& stop) {
                    return RunPluginPlan(plan, root, archives, progress, stop);
                  }};
}

}  // namespace qx
