// qx launcher read|write|quick-fill|maps|resources|icon: the "预设登录器" page's operations
// on a launcher folder, and the launcher lists and the new GOM icon on their own.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <ostream>

#include "cli/cli.h"
#include "cli/command_support.h"
#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "cli/launcher_page_json.h"
#include "cli/path_arguments.h"
#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/json/json_writer.h"
#include "common/paths/host_path.h"
#include "common/platform/platform.h"
#include "engine/engine_family.h"
#include "engine/server_root.h"
#include "engine/version_paths.h"
#include "launcher/launcher_controls.h"
#include "launcher/launcher_icon.h"
#include "launcher/launcher_pages.h"
#include "launcher/launcher_reader.h"
#include "launcher/launcher_tab.h"
#include "launcher/launcher_writer.h"
#include "launcher/quick_fill.h"
#include "launcher/resource_lists.h"
#include "tool/tool_folders.h"

namespace qx::cli {
namespace {

// Shared by all six launcher subcommands; each reads only the fields its options fill.
struct LauncherArgs {
  std::string dir, root, family, pageFile, output, client, patch, to, form, icon;
  bool prepare = false;
};

// FolderArgument of an existing folder; empty text after reporting otherwise.
std::string ExistingFolder(CliContext& context, const std::string& text) {
  // Callers test the result for emptiness. An empty conversion and a path that is not a folder are
  // both reported and both yield empty text.
  const std::string folder = FolderArgument(text);
  if (folder.empty() || !IsFolder(folder)) {
    context.Fail("no such folder: " + text);
    return {};
  }
  return folder;
}

// --family: 0 to 3 (or their names); -1 after reporting.
int LauncherFamily(CliContext& context, const std::string& text) {
  const int family = ParseFamily(text);
  // A bad family is reported with exit code 2, and the negative value tells the caller to stop.
  if (family < 0) context.Fail("--family takes 0 to 3 or 老GOM, GEE系, 新GOM, 996PC; got " + text, 2);
  return family;
}

bool LoadLauncherPage(CliContext& context, const std::string& file, LauncherPage& page) {
  // The reader returns error text, empty on success, and it is passed on unchanged.
  const std::string error = ReadLauncherPageFile(file, page);
  if (error.empty()) return true;
  context.Fail(error);
  return false;
}

// Checks the box first, then the combo, and otherwise reads the check. That gives "true" or
// "false", the same words the page JSON uses for checks.
std::string ControlText(const LauncherControl& control) {
  if (control.box) return control.box->text;
  if (control.combo) return control.combo->text;
  return control.check->checked ? "true" : "false";
}

// What a write did: the files, the notices; exit 1 unless every file was written.
void ReportWrite(CliContext& context, const std::string& folder, const LauncherWriteReport& report,
                 const std::vector<std::string>& notices) {
  // Every file name is appended to the folder text as it stands. A failure only sets exit code 1
  // without calling Fail, so the whole report is still printed.
  const bool ok = report.Ok();
  if (context.json) {
    JsonValue result = JsonValue::Object();
    result.members = {{"folder", JsonString(folder)},           {"written", JsonStrings(report.written)},
                      {"deleted", JsonStrings(report.deleted)}, {"failed", JsonStrings(report.failed)},
                      {"notices", JsonStrings(notices)},        {"ok", JsonBool(ok)}};
    context.out << WriteJson(result) << "\n";
  } else {
    for (const std::string& file : report.written) context.out << "wrote " << folder << file << "\n";
    for (const std::string& file : report.deleted) context.out << "deleted " << folder << file << "\n";
    for (const std::string& file : report.failed) context.out << "FAILED " << folder << file << "\n";
    for (const std::string& notice : notices) context.out << notice << "\n";
  }
  if (!ok) context.exitCode = 1;
}

void AddRead(CLI::App& launcher, CliContext& context, std::shared_ptr<LauncherArgs> args) {
  auto* read = launcher.add_subcommand("read", "Print the 预设登录器 page read from a launcher folder");
  read->add_option("DIR", args->dir, "Launcher folder (LauncherDir: D:\\Mir\\登录器 or a host path)")->required();
  read->add_option("--family", args->family, "Engine family 0 to 3 (or 老GOM, GEE系, 新GOM, 996PC)")->required();
  read->add_flag("--prepare", args->prepare,
                 "Also fill the seven combo lists from ToolDir/登录器备份 as the page does");
  read->callback([&context, args] {
    LauncherPages page;
    // The parsed family is stored in the page and tested in the same step; a negative value has
    // already been reported.
    if ((page.选择夹 = LauncherFamily(context, args->family)) < 0) return;
    if ((page.当前登录器 = ExistingFolder(context, args->dir)).empty()) return;
    ConsoleUi ui;
    // With --prepare the tool folders are prepared before OpenLauncherTab reads from them, and the
    // page is filled as the tab would fill it. Without it, only the configuration in DIR is read.
    if (args->prepare) {
      EngineContext engine;
      engine.toolDir = ToolDir();
      PrepareToolFolders(engine.toolDir);
      OpenLauncherTab(page, engine, ui);
    } else {
      ReadLauncherConfiguration(page, {}, ui);
    }
    // Every notice collected by the console UI is reported as a failure, yet the page is still
    // printed afterwards.
    for (const std::string& notice : ui.notices) context.Fail(notice);
    LauncherPage& p = page.登录器;
    if (context.json) {
      JsonValue result = LauncherPageToJson(p);
      // With --prepare the JSON becomes {"page": …, "items": …}; without it the page object stands
      // alone.
      if (args->prepare) {
        JsonValue both = JsonValue::Object();
        both.members = {{"page", std::move(result)}, {"items", LauncherItemsToJson(p)}};
        result = std::move(both);
      }
      context.out << WriteJson(result) << "\n";
      return;
    }
    context.out << "family: " << page.选择夹 << " (" << FamilyTitle(page.选择夹) << ")\n";
    for (const LauncherControl& control : LauncherPageControls(p)) {
      context.out << control.name << " = " << ControlText(control) << "\n";
      // A combo's items are listed, indented under the control, only with --prepare.
      if (args->prepare && control.combo && !control.combo->items.empty())
        for (const std::string& item : control.combo->items) context.out << "  item: " << item << "\n";
    }
  });
}

void AddWrite(CLI::App& launcher, CliContext& context, std::shared_ptr<LauncherArgs> args) {
  auto* write = launcher.add_subcommand("write", "Write a launcher folder's settings from a page");
  write->add_option("DIR", args->dir, "Launcher folder (LauncherDir)")->required();
  write->add_option("--family", args->family, "Engine family 0 to 3")->required();
  write->add_option("--page", args->pageFile, "Page JSON: control names to texts, checks true/false")->required();
  write->add_option("--root", args->root, "Server folder (ServerRoot) whose Mir200\\Map\\ the map list names");
  write->callback([&context, args] {
    LauncherPages page;
    if ((page.选择夹 = LauncherFamily(context, args->family)) < 0) return;
    // --root is optional, but when it is given it must be an existing folder. It is stored as the
    // page's 当前选择目录.
    if (!args->root.empty() && (page.当前选择目录 = ExistingFolder(context, args->root)).empty()) return;
    if (!LoadLauncherPage(context, args->pageFile, page.登录器)) return;
    // DIR is only converted here and, unlike in read, not checked to exist.
    page.当前登录器 = FolderArgument(args->dir);
    EngineContext engine;
    // The desktop folder is supplied as a function, so the platform is asked only if the writer
    // calls it.
    engine.desktopFolder = [] { return SystemPlatform().shell.DesktopFolder(); };
    ConsoleUi ui;
    const LauncherWriteReport report = WriteLauncherConfiguration(page, engine, ui);
    ReportWrite(context, page.当前登录器, report, ui.notices);
  });
}

void AddQuickFill(CLI::App& launcher, CliContext& context, std::shared_ptr<LauncherArgs> args) {
  auto* fill = launcher.add_subcommand("quick-fill", "Fill name, client folder and list names from ROOT's zone name");
  fill->add_option("ROOT", args->root, "Server folder (ServerRoot) whose Config.ini names the zone")->required();
  fill->add_option("--page", args->pageFile, "Page JSON")->required();
  fill->add_option("-o,--output", args->output, "Write the filled page JSON to this file");
  fill->callback([&context, args] {
    LauncherPages page;
    if ((page.当前选择目录 = ExistingFolder(context, args->root)).empty()) return;
    if (!LoadLauncherPage(context, args->pageFile, page.登录器)) return;
    // The page as loaded is kept so the plain output can show what QuickFill changed.
    const LauncherPage before = page.登录器;
    ConsoleUi ui;
    QuickFill(page, {}, ui);
    // Only the first notice is reported, and nothing is written or printed after it.
    if (!ui.notices.empty()) return context.Fail(ui.notices.front());
    const std::string json = WriteJson(LauncherPageToJson(page.登录器));
    // The --output file is written before anything is printed; if that write fails, the command
    // stops there.
    if (!args->output.empty() && !WriteBytes(args->output, json + "\n"))
      return context.Fail("cannot write " + args->output);
    if (context.json) {
      context.out << json << "\n";
      return;
    }
    LauncherPage old = before;
    // Both control lists come from the same page layout and are matched by position. A changed
    // value prints, for example, "name: old -> new", and unchanged controls print nothing.
    const std::vector<LauncherControl> was = LauncherPageControls(old), now = LauncherPageControls(page.登录器);
    for (std::size_t i = 0; i < now.size(); ++i)
      if (ControlText(was[i]) != ControlText(now[i]))
        context.out << now[i].name << ": " << ControlText(was[i]) << " -> " << ControlText(now[i]) << "\n";
  });
}

void AddMaps(CLI::App& launcher, CliContext& context, std::shared_ptr<LauncherArgs> args) {
  auto* maps = launcher.add_subcommand("maps", "Rebuild Map.txt in DIR from ROOT's Mir200\\Map\\*.map");
  maps->add_option("ROOT", args->root, "Server folder (ServerRoot)")->required();
  maps->add_option("--client", args->client, "Client folder on the players' machines (default D:\\16周年)");
  maps->add_option("--patch", args->patch, "Patch folder name (引擎_登录器_补丁目录)")->required();
  maps->add_option("--to", args->to, "Folder that receives Map.txt")->required();
  maps->callback([&context, args] {
    // A --patch given as an empty string fails with exit code 2 before any folder is checked.
    if (args->patch.empty()) return context.Fail(std::string(kMapNoPatchNotice), 2);
    const std::string root = ExistingFolder(context, args->root);
    // --to is checked only when ROOT exists, so at most one missing-folder error is reported.
    const std::string to = root.empty() ? root : ExistingFolder(context, args->to);
    if (to.empty()) return;
    LauncherPlan plan;
    // The client folder gets a trailing backslash, so "D:\\16周年" is passed as "D:\\16周年\\".
    PlanMapList(args->patch, WithTrailingBackslash(args->client), root, "", plan);
    // When there are no actions, a notice explains why, and ReportWrite still prints the empty
    // report.
    if (plan.actions.empty()) plan.Notice("nothing written: " + root + " has no Mir200\\Map\\");
    ReportWrite(context, to, ExecuteLauncherActions(to, plan.actions), plan.notices);
  });
}

void AddResources(CLI::App& launcher, CliContext& context, std::shared_ptr<LauncherArgs> args) {
  auto* resources = launcher.add_subcommand(
      "resources", "Rewrite the client resource lists of DIR (Pak.txt, data.txt, map.txt, wzl.txt, wil.txt)");
  resources->add_option("--client", args->client, "Client folder on the players' machines");
  resources->add_option("--patch", args->patch, "Patch folder name (引擎_登录器_补丁目录)")->required();
  resources->add_option("--to", args->to, "Folder holding the lists")->required();
  resources->add_option("--form", args->form, "gee (GEE系) or gom (老GOM, 新GOM)")
      ->required()
      ->check(CLI::IsMember({"gee", "gom"}));
  resources->callback([&context, args] {
    if (args->patch.empty()) return context.Fail(std::string(kClientNoPatchNotice), 2);
    const std::string to = ExistingFolder(context, args->to);
    if (to.empty()) return;
    LauncherPlan plan;
    PlanResourceLists(args->patch, WithTrailingBackslash(args->client), to, "",
                      args->form == "gee" ? ResourceListForm::kGee : ResourceListForm::kGom, plan);
    ReportWrite(context, to, ExecuteLauncherActions(to, plan.actions), plan.notices);
  });
}

void AddIcon(CLI::App& launcher, CliContext& context, std::shared_ptr<LauncherArgs> args) {
  auto* icon = launcher.add_subcommand(
      "icon", "Put ICON into DIR's GameLogin.exe as its MAINICON (backed up once as GameLogin.BF.exe)");
  icon->add_option("DIR", args->dir, "Launcher folder holding GameLogin.exe")->required();
  icon->add_option("ICON", args->icon, "Icon file (.ico)")->required();
  icon->callback([&context, args] {
    const std::string folder = ExistingFolder(context, args->dir);
    if (folder.empty()) return;
    // PathArgument converts the ICON path in the same way FolderArgument converts folders.
    const LauncherIconResult result = ReplaceLauncherIcon(folder, PathArgument(args->icon));
    std::vector<std::string> notices = result.problems;
    // The problems are printed as notices, and a notice about the files that failed is added when
    // there are any.
    if (!result.failed.empty()) notices.push_back(WriteFailureNotice(result.failed));
    // The icon result is reshaped into a write report so it is printed and judged like the other
    // writes.
    ReportWrite(context, folder, {result.written, result.failed, false, false, result.problems}, notices);
  });
}

}  // namespace

void AddLauncherCommands(CLI::App& app, CliContext& context) {
  // One args object serves every launcher subcommand, and exactly one of them must be given.
  auto* launcher = app.add_subcommand("launcher", "Launcher configuration: read and write a launcher folder, lists");
  launcher->require_subcommand(1);
  auto args = std::make_shared<LauncherArgs>();
  AddRead(*launcher, context, args);
  AddWrite(*launcher, context, args);
  AddQuickFill(*launcher, context, args);
  AddMaps(*launcher, context, args);
  AddResources(*launcher, context, args);
  AddIcon(*launcher, context, args);
}

}  // namespace qx::cli
