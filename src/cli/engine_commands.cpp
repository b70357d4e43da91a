// qx engine scan|detect|set-paths|read|write|shift-ports|check-ports: the engine
// configuration window's operations on a server folder.
#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/cli.h"
#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/json/json_writer.h"
#include "common/paths/host_path.h"
#include "common/platform/platform.h"
#include "engine/config_writer.h"
#include "engine/engine_family.h"
#include "engine/page_controls.h"
#include "engine/port_plan.h"
#include "engine/server_root.h"
#include "engine/system_engine_context.h"
#include "engine/version_info.h"
#include "engine/version_paths.h"

namespace qx::cli {
namespace {

// One instance is shared by all subcommands that take arguments; require_subcommand(1) lets only
// one of them run per call.
struct EngineArgs {
  std::string root, family, pageFile, output, offset;
};

// Prints to the standard output, unlike WarnRecognition below, which prints to the error stream.
void PrintNotices(CliContext& context, const ConsoleUi& ui) {
  for (const std::string& notice : ui.notices) context.out << notice << "\n";
}

// The family of --family; -1 (after reporting) when it names none.
int FamilyOption(CliContext& context, const std::string& text) {
  const int family = ParseFamily(text);
  if (family < 0) context.Fail("--family takes 0 to 3 or 老GOM, GEE系, 新GOM, 996PC; got " + text, 2);
  return family;
}

// The page of ROOT, recognised, with the family of --family when given: as the selection
// recognition starts from, and (familyWins) the one kept whatever it finds. False (after
// reporting) when ROOT is no folder or --family names no family.
bool OpenRoot(CliContext& context, const EngineArgs& args, EnginePage& page, UiPort& ui, bool familyWins = true) {
  int family = -1;
  // ParseFamily runs only when --family is given; a bad name has already been reported with exit
  // code 2.
  if (!args.family.empty() && (family = FamilyOption(context, args.family)) < 0) return false;
  const std::string root = ServerFolderText(args.root);
  if (!IsFolder(root)) {
    context.Fail("no such folder: " + args.root);
    return false;
  }
  // A trailing backslash lets later code append names directly, as in the "Mir200\M2Server.exe"
  // path that detect builds.
  page.当前选择目录 = WithTrailingBackslash(root);
  // Set before Recognise so that recognition starts from the given family.
  if (family >= 0) page.选择夹 = family;
  Recognise(page, {}, ui);
  // Set again after recognition so the given family wins. detect passes false, so there the family
  // that recognition reports stands.
  if (family >= 0 && familyWins) page.选择夹 = family;
  return true;
}

// Recognition's notices, on the error stream: the command's own output follows.
void WarnRecognition(CliContext& context, ConsoleUi& ui) {
  for (const std::string& notice : ui.notices) context.err << notice << "\n";
  // Cleared so that what ui collects next, and what set-paths inspects as the last notice, comes
  // only from the command's own step.
  ui.notices.clear();
}

// --page into the page; false after reporting an error.
bool LoadPage(CliContext& context, const EngineArgs& args, EngineConfigPage& page) {
  const std::string error = ReadPageFile(args.pageFile, page);
  if (error.empty()) return true;
  context.Fail(error);
  return false;
}

// A command on a server folder: ROOT and --family (recognised when left out).
CLI::App* AddRootCommand(CLI::App& engine, const char* name, const char* help, EngineArgs& args) {
  auto* command = engine.add_subcommand(name, help);
  command->add_option("ROOT", args.root, "Server folder (D:\\Mir or a host path)")->required();
  command->add_option("--family", args.family, "Engine family 0-3 (default: recognised from ROOT)");
  return command;
}

// For example, family 1 gives "1 (" followed by FamilyTitle(1) and ")".
std::string FamilyLine(int family) { return std::to_string(family) + " (" + FamilyTitle(family) + ")"; }

void AddScan(CLI::App& engine, CliContext& context) {
  auto* scan = engine.add_subcommand("scan", "List the server folders of every drive (blue = its M2Server.exe runs)");
  scan->callback([&context] {
    EnginePage page;
    ConsoleUi ui;
    // Needs no ROOT: the system context supplies the drives and which servers are running.
    ScanServerList(page, SystemEngineContext(SystemPlatform()), ui);
    JsonValue drives;
    drives.kind = JsonValue::Kind::kArray;
    // The JSON is built in both modes but printed only with --json; text lines are printed as the
    // loop goes.
    for (const ServerListDrive& drive : page.目录列表) {
      JsonValue servers;
      servers.kind = JsonValue::Kind::kArray;
      if (!context.json) context.out << drive.Title() << "\n";
      for (const ServerListItem& server : drive.servers) {
        if (!context.json) context.out << "  " << server.folder << (server.running ? "  (running)" : "") << "\n";
        JsonValue item = JsonValue::Object();
        item.members = {{"folder", JsonString(server.folder)}, {"running", JsonBool(server.running)}};
        servers.items.push_back(std::move(item));
      }
      JsonValue entry = JsonValue::Object();
      entry.members = {{"drive", JsonString(drive.drive)}, {"servers", std::move(servers)}};
      drives.items.push_back(std::move(entry));
    }
    if (context.json) context.out << WriteJson(drives) << "\n";
  });
}

void AddDetect(CLI::App& engine, CliContext& context, std::shared_ptr<EngineArgs> args) {
  auto* detect = AddRootCommand(engine, "detect", "Recognise ROOT: engine family and launcher folders; --family is "
                                "the current selection, kept when the size rules leave it", *args);
  detect->callback([&context, args] {
    EnginePage page;
    ConsoleUi ui;
    // Passing false keeps recognition's own family, so --family is only the selection that
    // recognition starts from.
    if (!OpenRoot(context, *args, page, ui, false)) return;
    // Reported as hasM2Server in JSON; the text output does not show it.
    const bool hasEngine = FileExists(page.当前选择目录 + "Mir200\\M2Server.exe");
    if (context.json) {
      JsonValue result = JsonValue::Object();
      result.members = {{"family", JsonNumber(page.选择夹)},
                        {"launchers", JsonStrings(page.当前登录器列表)},
                        {"launcherDir", JsonString(page.当前登录器)},
                        {"hasM2Server", JsonBool(hasEngine)}};
      context.out << WriteJson(result) << "\n";
      return;
    }
    PrintNotices(context, ui);
    context.out << "server root: " << page.当前选择目录 << "\nfamily: " << FamilyLine(page.选择夹) << "\n";
    for (const std::string& folder : page.当前登录器列表) context.out << "launcher folder: " << folder << "\n";
    context.out << "launcher in use: " << page.当前登录器 << "\n";
  });
}

void AddSetPaths(CLI::App& engine, CliContext& context, std::shared_ptr<EngineArgs> args) {
  auto* setPaths = AddRootCommand(engine, "set-paths", "Point every folder and database path item at ROOT", *args);
  setPaths->callback([&context, args] {
    EnginePage page;
    ConsoleUi ui;
    if (!OpenRoot(context, *args, page, ui)) return;
    WarnRecognition(context, ui);
    SetVersionPaths(page, {}, ui);
    // Success is judged by the last notice starting with "一键设置路径完成". No notice, or any other last
    // notice, counts as failure and exit status 1.
    const bool ok = !ui.notices.empty() && ui.notices.back().starts_with("一键设置路径完成");
    if (context.json) {
      JsonValue result = JsonValue::Object();
      result.members = {{"family", JsonNumber(page.选择夹)}, {"ok", JsonBool(ok)}, {"notices", JsonStrings(ui.notices)}};
      context.out << WriteJson(result) << "\n";
    } else {
      PrintNotices(context, ui);
    }
    if (!ok) context.exitCode = 1;
  });
}

void AddRead(CLI::App& engine, CliContext& context, std::shared_ptr<EngineArgs> args) {
  auto* read = AddRootCommand(engine, "read", "Print the engine page read from ROOT's Config.ini (control names)", *args);
  read->callback([&context, args] {
    EnginePage page;
    ConsoleUi ui;
    if (!OpenRoot(context, *args, page, ui)) return;
    WarnRecognition(context, ui);
    ReadVersionInformation(page, {}, ui);
    // A file that is there but cannot be read (a pipe, a device, no rights, too large) read
    // as empty: the page is printed all the same, and the read is a failure.
    for (const std::string& file : VersionInformationFiles(page.当前选择目录, page.选择夹)) {
      const ReadResult read = CheckReadable(file);
      // Files that read well or do not exist at all are skipped; only a file that exists but
      // cannot be read is reported.
      if (read == ReadResult::kRead || !FileExists(file)) continue;
      context.err << ReadFailureText(read, file) << "\n";
      context.exitCode = 1;
    }
    // The page is printed in JSON even when a read failed; the exit status carries the failure.
    if (context.json) {
      context.out << WriteJson(PageToJson(page.配置)) << "\n";
      return;
    }
    context.out << "family: " << FamilyLine(page.选择夹) << "\n";
    for (const PageControl& control : ConfigPageControls(page.配置))
      context.out << control.name << " = "
                  << (control.box ? control.box->text : control.check->checked ? "true" : "false") << "\n";
  });
}

void AddWrite(CLI::App& engine, CliContext& context, std::shared_ptr<EngineArgs> args) {
  auto* write = AddRootCommand(engine, "write", "Write every configuration file of ROOT from a page", *args);
  write->add_option("--page", args->pageFile, "Page JSON: control names to texts, checks true/false")->required();
  write->callback([&context, args] {
    EnginePage page;
    ConsoleUi ui;
    // The short circuit loads the page only after ROOT has opened, and the page file's values then
    // cover what was recognised.
    if (!OpenRoot(context, *args, page, ui) || !LoadPage(context, *args, page.配置)) return;
    WarnRecognition(context, ui);
    const WriteReport report = WriteConfiguration(page, {}, ui);
    if (context.json) {
      JsonValue result = JsonValue::Object();
      result.members = {{"family", JsonNumber(page.选择夹)},      {"written", JsonStrings(report.written)},
                        {"failed", JsonStrings(report.failed)},   {"replacements", JsonNumber(report.replacements)},
                        {"notices", JsonStrings(ui.notices)}};
      context.out << WriteJson(result) << "\n";
    } else {
      context.out << "family: " << FamilyLine(page.选择夹) << "\n";
      // Written and failed paths are relative to ROOT and are printed with it in front.
      for (const std::string& file : report.written) context.out << "wrote " << page.当前选择目录 << file << "\n";
      for (const std::string& file : report.failed) context.out << "FAILED " << page.当前选择目录 << file << "\n";
      PrintNotices(context, ui);
    }
    if (!report.failed.empty()) context.exitCode = 1;
  });
}

// --family for the page commands: enabling as the window has it; none enables all.
bool ApplyFamilyOption(CliContext& context, const EngineArgs& args, EngineConfigPage& page) {
  // Without --family, every port stays enabled as the page file was loaded.
  if (args.family.empty()) return true;
  const int family = FamilyOption(context, args.family);
  if (family >= 0) ApplyFamilyEnabling(page, family);
  return family >= 0;
}

void AddShiftPorts(CLI::App& engine, CliContext& context, std::shared_ptr<EngineArgs> args) {
  // Needs no ROOT: it works only on the page JSON and writes no configuration files.
  auto* shift = engine.add_subcommand("shift-ports", "Add an offset to every port of a page");
  shift->add_option("--offset", args->offset, "Signed offset (default: the page's 引擎_配置_端口修改值)");
  shift->add_option("--page", args->pageFile, "Page JSON")->required();
  shift->add_option("--family", args->family, "Engine family: its disabled ports are left alone");
  shift->add_option("-o,--output", args->output, "Write the shifted page JSON to this file");
  shift->callback([&context, args] {
    EnginePage page;
    if (!LoadPage(context, *args, page.配置) || !ApplyFamilyOption(context, *args, page.配置)) return;
    // --offset replaces the offset box's text; without it, the page's own 引擎_配置_端口修改值 is used.
    if (!args->offset.empty()) page.配置.端口修改值.text = args->offset;
    // Snapshot taken before the shift so only the changed ports are listed.
    EngineConfigPage before = page.配置;
    ConsoleUi ui;
    ModifyPorts(page, {}, ui);
    const std::string json = WriteJson(PageToJson(page.配置));
    // The output file is written before anything is printed; if writing fails, the command stops
    // with exit status 1 and prints nothing.
    if (!args->output.empty() && !WriteBytes(args->output, json + "\n")) return context.Fail("cannot write " + args->output);
    if (context.json) {
      context.out << json << "\n";
      return;
    }
    const auto old = PortBoxes(before);
    const auto now = PortBoxes(page.配置);
    // Lists only the ports whose text changed, for example "7000 -> 7100".
    for (std::size_t i = 0; i < now.size(); ++i)
      if (old[i].box->text != now[i].box->text)
        context.out << now[i].name << ": " << old[i].box->text << " -> " << now[i].box->text << "\n";
  });
}

const char* PortState(Argb colour) {
  // Any colour other than the taken or free colour reads as "unchecked".
  return colour == kTakenColour ? "taken" : colour == kFreeColour ? "free" : "unchecked";
}

void AddCheckPorts(CLI::App& engine, CliContext& context, std::shared_ptr<EngineArgs> args) {
  auto* check = engine.add_subcommand("check-ports", "Check every port of a page against the ports in use");
  check->add_option("--page", args->pageFile, "Page JSON")->required();
  check->add_option("--family", args->family, "Engine family: its disabled ports are not checked");
  check->callback([&context, args] {
    EnginePage page;
    if (!LoadPage(context, *args, page.配置) || !ApplyFamilyOption(context, *args, page.配置)) return;
    ConsoleUi ui;
    // The system context supplies the ports in use; CheckPorts colours each box by what it finds.
    CheckPorts(page, SystemEngineContext(SystemPlatform()), ui);
    JsonValue result = JsonValue::Object();
    for (const PortBox& port : PortBoxes(page.配置)) {
      if (context.json) {
        JsonValue item = JsonValue::Object();
        item.members = {{"port", JsonString(port.box->text)}, {"state", JsonString(PortState(port.box->colour))}};
        // The JSON object is keyed by control name and includes every port, with unchecked ones
        // marked "unchecked".
        result.members.emplace_back(port.name, std::move(item));
      } else if (port.box->colour != kNeutralColour) {
        context.out << port.name << " " << port.box->text << ": "
                    << (port.box->colour == kTakenColour ? "taken" : "free") << "\n";
      }
    }
    if (context.json) context.out << WriteJson(result) << "\n";
  });
}

}  // namespace

void AddEngineCommands(CLI::App& app, CliContext& context) {
  auto* engine = app.add_subcommand("engine", "Engine configuration: recognise a server, read and write its files");
  engine->require_subcommand(1);
  // A single argument struct is shared by every subcommand; scan takes no arguments and gets none.
  auto args = std::make_shared<EngineArgs>();
  AddScan(*engine, context);
  AddDetect(*engine, context, args);
  AddSetPaths(*engine, context, args);
  AddRead(*engine, context, args);
  AddWrite(*engine, context, args);
  AddShiftPorts(*engine, context, args);
  AddCheckPorts(*engine, context, args);
}

}  // namespace qx::cli
