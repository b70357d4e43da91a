// qx micro read|write|layout: the micro-client panel's operations on one micro-client
// folder, its kind recognised from the folder (list, add, remove, sort, start and stop
// are in their own files).
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/cli.h"
#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "cli/micro_list_commands.h"
#include "cli/micro_wizard_commands.h"
#include "cli/micro_page_json.h"
#include "common/filesys/folder_ops.h"
#include "common/json/json_writer.h"
#include "common/paths/host_path.h"
#include "common/platform/platform.h"
#include "engine/server_root.h"
#include "microclient/micro_read.h"
#include "microclient/micro_write.h"
#include "microclient/multi_machine.h"
#include "microclient/system_micro_context.h"

namespace qx::cli {
namespace {

// A single instance is shared by read, write and layout. Only the subcommand that runs fills it.
struct MicroArgs {
  std::string folder, pageFile;
  bool rewritePak = false;
};

// The page of FOLDER as the panel shows it when its row is chosen; false (after
// reporting) when FOLDER is no folder.
bool OpenMicroClient(CliContext& context, const MicroArgs& args, MicroPage& page, const MicroContext& micro,
                     UiPort& ui) {
  const std::string folder = ServerFolderText(args.folder);
  if (!IsFolder(folder)) {
    // The message quotes the argument as typed, not the text ServerFolderText made of it.
    context.Fail("no such folder: " + args.folder);
    return false;
  }
  // The page is set up as a one-row list with row 0 chosen, so ReadMicroClient fills the panel as
  // for a chosen row. The trailing backslash lets Report print a folder directly followed by file
  // names.
  page.CurrentMicroClient = WithTrailingBackslash(folder);
  page.微端列表.resize(1);
  page.当前行 = 0;
  ReadMicroClient(page, micro, ui, page.CurrentMicroClient, page.当前行, true);
  return true;
}

// --page over the page read from the folder; false after reporting.
bool ApplyPage(CliContext& context, const MicroArgs& args, MicroPage& page) {
  const MicroPageError error = ReadMicroPageFile(args.pageFile, page);
  // A zero exit code means the page was filled. Otherwise the message and its status (1 for an
  // unreadable file, 2 for a usage error) pass to Fail unchanged.
  if (error.exitCode == 0) return true;
  context.Fail(error.message, error.exitCode);
  return false;
}

CLI::App* AddFolderCommand(CLI::App& micro, const char* name, const char* help, MicroArgs& args) {
  auto* command = micro.add_subcommand(name, help);
  command->add_option("FOLDER", args.folder, "Micro-client folder (D:\\微端 or a host path)")->required();
  return command;
}

const char* StateOf(const CountStatus& status) {
  // kStopped breaks out to the shared return below, so it reads as "stopped".
  switch (status.icon) {
    case RunIcon::kWindowed:
      return "running";
    case RunIcon::kNoWindow:
      return "running, no window";
    case RunIcon::kStopped:
      break;
  }
  return "stopped";
}

void PrintPage(CliContext& context, MicroPage& page) {
  const JsonValue json = MicroPageToJson(page);
  // Walks the same JSON that --json prints, so both outputs list the same controls. Arrays (the
  // layout table) print one row per line with each cell bracketed; other members print as name =
  // value, with checks as true/false.
  for (const JsonMember& member : json.members) {
    if (member.value.kind == JsonValue::Kind::kArray) {
      context.out << member.name << ":\n";
      for (const JsonValue& row : member.value.items) {
        context.out << " ";
        for (const JsonValue& cell : row.items) context.out << " [" << cell.text << "]";
        context.out << "\n";
      }
    } else {
      context.out << member.name << " = "
                  << (member.value.kind == JsonValue::Kind::kBool ? (member.value.boolean ? "true" : "false")
                                                                  : member.value.text)
                  << "\n";
    }
  }
  // Row 0 is the only row OpenMicroClient creates. status[0] and status[1] are the program and
  // gate states shown beside their counts.
  const MicroClientRow& row = page.微端列表[0];
  context.out << "程序 = " << row.cells[kProgramCountColumn] << " (" << StateOf(row.status[0]) << ")\n"
              << "网关 = " << row.cells[kGateCountColumn] << " (" << StateOf(row.status[1]) << ")\n";
}

void AddRead(CLI::App& micro, CliContext& context, std::shared_ptr<MicroArgs> args) {
  auto* read = AddFolderCommand(micro, "read", "Print the panel read from FOLDER (--json: a page file)", *args);
  read->callback([&context, args] {
    Platform& platform = SystemPlatform();
    // Refreshing first lets ReadMicroClient fill the program and gate counts from the processes
    // running now.
    RefreshRunningProcesses(platform);  // the counts, as the list shows them
    MicroPage page;
    ConsoleUi ui;
    // On a missing folder the failure is already reported, so the callback just returns.
    if (!OpenMicroClient(context, *args, page, SystemMicroContext(platform, {}), ui)) return;
    if (context.json)
      context.out << WriteJson(MicroPageToJson(page)) << "\n";
    else
      PrintPage(context, page);
  });
}

// The report of a write: files written and failed, fields skipped, a refusal; exit 1 for
// anything not written.
void Report(CliContext& context, const MicroPage& page, const MicroWriteReport& report, const ConsoleUi& ui) {
  const std::string& folder = page.CurrentMicroClient;
  if (context.json) {
    JsonValue result = JsonValue::Object();
    result.members = {{"kind", JsonString(page.配置.微端类型.text)}, {"written", JsonStrings(report.written)},
                      {"failed", JsonStrings(report.failed)},        {"skipped", JsonStrings(report.skipped)},
                      {"refusal", JsonString(report.refusal)},       {"notices", JsonStrings(ui.notices)}};
    context.out << WriteJson(result) << "\n";
  } else {
    context.out << "kind: " << page.配置.微端类型.text << "\n";
    for (const std::string& file : report.written) context.out << "wrote " << folder << file << "\n";
    for (const std::string& file : report.failed) context.out << "FAILED " << folder << file << "\n";
    for (const std::string& field : report.skipped) context.out << "SKIPPED " << field << " (read failure)\n";
    for (const std::string& notice : ui.notices) context.out << notice << "\n";
  }
  // Any failed or skipped item, or a refusal, sets exit 1 even when other files were written.
  // Notices alone do not.
  if (!report.failed.empty() || !report.skipped.empty() || !report.refusal.empty()) context.exitCode = 1;
}

void AddWrite(CLI::App& micro, CliContext& context, std::shared_ptr<MicroArgs> args) {
  auto* write = AddFolderCommand(micro, "write", "Write the panel of a page into FOLDER's engine files", *args);
  write->add_option("--page", args->pageFile, "Page JSON: control names to texts")->required();
  write->add_flag("--rewrite-pak", args->rewritePak,
                  "Answer Yes to 是否根据客户端和补丁重写PAK (GOM, GEE: the package list from FOLDER\\pak.txt)");
  write->callback([&context, args] {
    MicroPage page;
    // ConsoleUi receives the --rewrite-pak flag as its answer to the question the write may ask.
    ConsoleUi ui(args->rewritePak);
    const MicroContext micro = SystemMicroContext(SystemPlatform(), {});
    // The folder is read first and the page file applied over it, so controls the file leaves out
    // keep the folder's values. Either failure stops the command before anything is written.
    if (!OpenMicroClient(context, *args, page, micro, ui) || !ApplyPage(context, *args, page)) return;
    const MicroWriteReport report = WriteMicroClientConfig(page, micro, ui);
    Report(context, page, report, ui);
  });
}

void AddLayout(CLI::App& micro, CliContext& context, std::shared_ptr<MicroArgs> args) {
  auto* layout = AddFolderCommand(micro, "layout", "Write the multi-machine layout of a page (GOM, GEE)", *args);
  layout->add_option("--page", args->pageFile, "Page JSON with 微端_多机_树形框: [[IP,程序,连接,关键字],…]")
      ->required();
  layout->callback([&context, args] {
    MicroPage page;
    ConsoleUi ui;
    const MicroContext micro = SystemMicroContext(SystemPlatform(), {});
    // Same order as write: the folder's state is read first, then the page file's 微端_多机_树形框 rows
    // are applied over it.
    if (!OpenMicroClient(context, *args, page, micro, ui) || !ApplyPage(context, *args, page)) return;
    const MicroWriteReport report = WriteMultiMachineLayout(page, micro, ui);
    Report(context, page, report, ui);
  });
}

}  // namespace

void AddMicroCommands(CLI::App& app, CliContext& context) {
  auto* micro = app.add_subcommand(
      "micro", "Micro-clients: the registry, starting and stopping, and a micro-client's configuration");
  micro->require_subcommand(1);
  // One MicroArgs serves read, write and layout. The registry, process and wizard commands keep
  // their own arguments.
  auto args = std::make_shared<MicroArgs>();
  AddRead(*micro, context, args);
  AddWrite(*micro, context, args);
  AddLayout(*micro, context, args);
  AddMicroRegistryCommands(*micro, context);
  AddMicroProcessCommands(*micro, context);
  AddMicroWizardCommands(*micro, context);
}

}  // namespace qx::cli
