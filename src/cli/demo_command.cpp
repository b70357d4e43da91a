// qx demo [FOLDER]: the engine window's main job without a display, on the built-in
// sample installation: recognise, set the paths, read, load the built-in engine preset,
// shift the ports by 100, write.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/cli.h"
#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "cli/path_arguments.h"
#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/host_entry.h"
#include "common/json/json_writer.h"
#include "common/paths/drive_map.h"
#include "common/paths/host_path.h"
#include "common/platform/native_paths.h"
#include "engine/config_writer.h"
#include "engine/engine_context.h"
#include "engine/engine_family.h"
#include "engine/engine_preset.h"
#include "engine/page_controls.h"
#include "engine/port_plan.h"
#include "engine/sample_installation.h"
#include "engine/server_root.h"

namespace qx::cli {
namespace {

namespace fs = std::filesystem;

// The sample is built in this subfolder of the demo folder, for example "D:\MirServer\".
constexpr const char* kServerFolder = "MirServer";

struct DemoArgs {
  std::string folder;
  // Defaults to family 1; capture_default_str shows this value in the help.
  std::string family = "1";
};

// The demo's folder: the one given (new or empty), else a new one in the temporary folder.
// Empty text (after reporting) when it cannot be used.
std::string DemoFolder(CliContext& context, const std::string& given) {
  // Filesystem errors are collected in ec instead of being thrown.
  std::error_code ec;
  if (given.empty()) {
    const std::string temporary = HostPathText(fs::temp_directory_path(ec));
    // An empty result means the temporary folder could not be made, and that is reported.
    const std::string made = MakeHostTemporaryFolder(temporary + "/qx-demo-");
    if (!made.empty()) return made;
    context.Fail("cannot create a folder in " + temporary);
    return {};
  }
  // Made absolute and normalised so the drive mapping below works from a full host path.
  const std::string folder = HostPathText(fs::absolute(HostPathObject(given), ec).lexically_normal());
  const EntryFacts facts = HostEntryFacts(folder);
  // An existing file, or a folder that is not empty, is refused, so the demo never writes over
  // existing content.
  if (facts.Exists() && !(facts.IsFolder() && IsEmptyFolder(folder))) {
    context.Fail(given + " is not an empty folder; the demo writes only into a new or empty one");
    return {};
  }
  if (!facts.Exists() && !MakeFolderPath(folder)) {
    context.Fail("cannot create " + given);
    return {};
  }
  return folder;
}

// The first drive letter from D: on that the drive table does not use; 0 when none.
char FreeDriveLetter(const DriveMap& map) {
  // Scans D to Z in order, so A to C are never used; the first letter with no root in the map
  // wins.
  for (char letter = 'D'; letter <= 'Z'; ++letter)
    if (!map.RootOf(letter)) return letter;
  return 0;
}

struct PortChange {
  std::string name, before, after;
};

// Compares the two pages box by box by index; both lists come from PortBoxes on the same page
// type. A port that goes from 7000 to 7100 becomes one change.
std::vector<PortChange> ChangedPorts(EngineConfigPage& before, EngineConfigPage& after) {
  std::vector<PortChange> changes;
  const auto old = PortBoxes(before);
  const auto now = PortBoxes(after);
  for (std::size_t i = 0; i < now.size(); ++i)
    if (old[i].box->text != now[i].box->text) changes.push_back({now[i].name, old[i].box->text, now[i].box->text});
  return changes;
}

void RunDemo(CliContext& context, const DemoArgs& args) {
  const int family = ParseFamily(args.family);
  // An unknown family is a usage error with exit code 2, reported before any folder is made.
  if (family < 0) return context.Fail("--family takes 0 to 3 or 老GOM, GEE系, 新GOM, 996PC; got " + args.family, 2);
  const std::string folder = DemoFolder(context, args.folder);
  if (folder.empty()) return;
  // Where drives are mapped, a free letter is given the folder, so the sample sits at a
  // drive's root as installations do; where they are the system's own, it sits in the folder.
  DriveMap map = CurrentDriveMap();
  std::string drive, root;
  if (DrivesAreNative()) {
    // With native drives, a folder such as "C:\Temp\x" gives the drive "C:" and the root
    // "C:\Temp\x\MirServer\".
    const std::string windowsFolder = map.ToWindows(folder);
    drive = windowsFolder.substr(0, 2);
    root = WithTrailingBackslash(windowsFolder) + kServerFolder + "\\";
  } else {
    // With mapped drives, a free letter is mapped to the folder; with D free, the root becomes
    // "D:\MirServer\".
    const char letter = FreeDriveLetter(map);
    if (!letter) return context.Fail("every drive letter from D: to Z: is mapped already");
    map.Set(letter, folder);
    drive = std::string(1, letter) + ":";
    root = drive + "\\" + kServerFolder + "\\";
  }
  // The changed map is held in this scope object for the rest of the run, while the sample is
  // built and the steps below run.
  const ScopedDriveMap scope(map);
  if (!BuildSampleInstallation(root, family)) return context.Fail("cannot write the sample installation in " + folder);

  EngineContext engine;
  // The scan sees only the demo's drive, so other servers on the machine are not listed.
  engine.drives = [drive] { return std::vector<std::string>{drive}; };
  ConsoleUi ui;
  EnginePage page;
  page.选择夹 = family;  // the selection the size rules keep for 996PC
  // The window's order of steps: scan, select the root, open the preset tab, and then apply the
  // preset.
  ScanServerList(page, engine, ui);
  SelectServerItem(page, engine, ui, root);
  OpenPresetConfigTab(page, engine, ui);
  ApplyBuiltInEnginePreset(page.配置);
  // Copied after the preset is applied, so ChangedPorts shows only the effect of the port shift.
  EngineConfigPage before = page.配置;
  // The offset is set as text, as the window's box holds it; ModifyPorts then adds it to each
  // port, so 7000 becomes 7100.
  page.配置.端口修改值.text = "100";
  ModifyPorts(page, engine, ui);
  const WriteReport report = WriteConfiguration(page, engine, ui);
  const std::vector<PortChange> ports = ChangedPorts(before, page.配置);

  if (context.json) {
    // The kind is set by hand to make an array; the result object below is built with Object().
    JsonValue changes;
    changes.kind = JsonValue::Kind::kArray;
    for (const PortChange& change : ports) {
      JsonValue item = JsonValue::Object();
      item.members = {{"control", JsonString(change.name)},
                      {"before", JsonString(change.before)},
                      {"after", JsonString(change.after)}};
      changes.items.push_back(std::move(item));
    }
    JsonValue result = JsonValue::Object();
    result.members = {{"folder", JsonString(folder)},
                      {"drive", JsonString(drive)},
                      {"serverRoot", JsonString(root)},
                      {"family", JsonNumber(page.选择夹)},
                      {"launcherDir", JsonString(page.当前登录器)},
                      {"ports", std::move(changes)},
                      {"written", JsonStrings(report.written)},
                      {"failed", JsonStrings(report.failed)},
                      {"replacements", JsonNumber(report.replacements)},
                      {"notices", JsonStrings(ui.notices)}};
    context.out << WriteJson(result) << "\n";
  } else {
    std::ostream& out = context.out;
    if (DrivesAreNative())
      out << "Sample installation: " << root << "\n";
    else
      out << "Sample installation: " << folder << "/" << kServerFolder << " (drive " << drive << " = " << folder
          << ")\n";
    for (const ServerListDrive& listed : page.目录列表) {
      out << "Server list: " << listed.Title() << "\n";
      for (const ServerListItem& server : listed.servers) out << "  " << server.folder << "\n";
    }
    out << "Recognised: family " << page.选择夹 << " (" << FamilyTitle(page.选择夹) << "), launcher folder "
        << page.当前登录器 << "\n";
    for (const std::string& notice : ui.notices) out << "Notice: " << notice << "\n";
    out << "Ports shifted by 100:\n";
    for (const PortChange& change : ports)
      out << "  " << change.name << "  " << change.before << " -> " << change.after << "\n";
    out << "Wrote " << report.written.size() << " files (" << report.replacements << " file replacements):\n";
    // The report holds paths relative to the root, so each one is printed with the root in front.
    for (const std::string& file : report.written) out << "  " << root << file << "\n";
    for (const std::string& file : report.failed) out << "  FAILED " << root << file << "\n";
  }
  // The full report is printed first; any failed file then makes the exit status 1.
  if (!report.failed.empty()) context.exitCode = 1;
}

}  // namespace

void AddDemoCommands(CLI::App& app, CliContext& context) {
  // Held by shared_ptr so the callback can keep the parsed options alive.
  auto args = std::make_shared<DemoArgs>();
  auto* demo = app.add_subcommand(
      "demo",
      "Make the sample installation, recognise it, set its paths, read it, load the built-in engine preset, "
      "shift its ports by 100 and write it");
  demo->add_option("FOLDER", args->folder, "A new or empty folder (default: a new one in the temporary folder)");
  demo->add_option("--family", args->family, "Engine family of the sample: 0-3 or 老GOM, GEE系, 新GOM, 996PC")
      ->capture_default_str();
  demo->callback([&context, args] { RunDemo(context, *args); });
}

}  // namespace qx::cli
