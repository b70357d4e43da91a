// qx assistant read|write: the "预设内挂" page on a server folder and its launcher folder.
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/assistant_page_json.h"
#include "cli/cli.h"
#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "cli/path_arguments.h"
#include "common/filesys/folder_ops.h"
#include "common/json/json_writer.h"
#include "engine/assistant/assistant.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/server_root.h"
#include "engine/version_paths.h"

namespace qx::cli {
namespace {

// One instance is shared by read and write; the group requires exactly one subcommand, so only one
// of them fills it. pageFile is used by write alone.
struct AssistantArgs {
  std::string root, launcher, family, pageFile;
};

// ROOT recognised, then --family and --launcher where given, and the lists built from the
// files. False after reporting.
bool OpenAssistant(CliContext& context, const AssistantArgs& args, EnginePage& page) {
  // -1 stands for "not given"; a given text that ParseFamily rejects is a usage error with exit
  // code 2.
  const int family = args.family.empty() ? -1 : ParseFamily(args.family);
  if (!args.family.empty() && family < 0) {
    context.Fail("--family takes 0 to 3 or 老GOM, GEE系, 新GOM, 996PC; got " + args.family, 2);
    return false;
  }
  page.当前选择目录 = FolderArgument(args.root);
  if (!IsFolder(page.当前选择目录)) {
    context.Fail("no such folder: " + args.root);
    return false;
  }
  ConsoleUi ui;
  // Recognition's notices go to the error stream, so the standard output stays free for the lists
  // or the JSON.
  Recognise(page, {}, ui);
  for (const std::string& notice : ui.notices) context.err << notice << "\n";
  // Applied after recognition, so --family overrides whatever family recognition chose.
  if (family >= 0) page.选择夹 = family;
  // Also set after recognition, so LauncherDirOf below sees the launcher given on the command line
  // instead of the recognised one.
  if (!args.launcher.empty()) page.当前登录器 = FolderArgument(args.launcher);
  // The lists are built last because they depend on the final folder, launcher and family.
  BuildAssistantLists(page.内挂, page.当前选择目录, LauncherDirOf(page), page.选择夹);
  return true;
}

// Binds ROOT, --launcher and --family into the shared args; read and write both register the same
// three options.
CLI::App* AddFolderCommand(CLI::App& group, const char* name, const char* help, AssistantArgs& args) {
  auto* command = group.add_subcommand(name, help);
  command->add_option("ROOT", args.root, "Server folder (D:\\Mir or a host path)")->required();
  command->add_option("--launcher", args.launcher, "Launcher folder (default: the one recognition chooses)");
  command->add_option("--family", args.family, "Engine family 0-3 (default: recognised from ROOT)");
  return command;
}

void PrintLists(CliContext& context, AssistantPage& page) {
  // Prints the three lists in a fixed order, one "[x] label key" or "[ ] label key" line per item.
  for (const auto* list : {&page.内挂页面, &page.内挂控制, &page.默认内挂})
    for (const AssistantItem& item : *list)
      context.out << (item.checked ? "[x] " : "[ ] ") << item.label << " " << item.key << "\n";
}

void AddRead(CLI::App& group, CliContext& context, std::shared_ptr<AssistantArgs> args) {
  auto* read = AddFolderCommand(group, "read", "Print the three check lists as the 预设内挂 page builds them", *args);
  // The context is captured by reference, so it has to outlive the parse in RunCli; the shared_ptr
  // keeps args alive for as long as the callback exists.
  read->callback([&context, args] {
    EnginePage page;
    // OpenAssistant has already reported the failure and set the exit code.
    if (!OpenAssistant(context, *args, page)) return;
    if (context.json)
      context.out << WriteJson(AssistantPageToJson(page.内挂)) << "\n";
    else
      PrintLists(context, page.内挂);
  });
}

void AddWrite(CLI::App& group, CliContext& context, std::shared_ptr<AssistantArgs> args) {
  auto* write = AddFolderCommand(group, "write", "Write the page into Mir200\\!Setup.txt and the launcher's Config.ini",
                                 *args);
  write->add_option("--page", args->pageFile,
                    "Page JSON: 引擎_内挂_允许内挂, 引擎_内挂_仿及时雨 (left out: unchecked) and the lists by label "
                    "(left out: as read)")
      ->required();
  write->callback([&context, args] {
    EnginePage page;
    if (!OpenAssistant(context, *args, page)) return;
    // The page file is applied on top of the lists as read, so labels it leaves out keep their
    // read state; an error stops the command before anything is written.
    if (const std::string error = ReadAssistantPageFile(args->pageFile, page.内挂); !error.empty())
      return context.Fail(error);
    const AssistantWriteResult result = WriteAssistantFiles(page.内挂, page.当前选择目录, LauncherDirOf(page));
    // A refusal stops the whole write; failed lists the files that could not be written one by
    // one.
    if (!result.refusal.empty()) return context.Fail(result.refusal);
    // Failed files go to the error stream in text mode and in JSON mode alike.
    for (const std::string& file : result.failed) context.err << "FAILED " << file << "\n";
    if (context.json) {
      JsonValue report = JsonValue::Object();
      report.members = {{"failed", JsonStrings(result.failed)}, {"ok", JsonBool(result.failed.empty())}};
      context.out << WriteJson(report) << "\n";
    } else if (result.failed.empty()) {
      context.out << "完成\n";
    }
    // Runs after the report is printed, so the output is complete and the exit status still fails.
    if (!result.failed.empty()) context.Fail(WriteFailureNotice(result.failed));
  });
}

}  // namespace

void AddAssistantCommands(CLI::App& app, CliContext& context) {
  auto* group = app.add_subcommand("assistant", "The in-game assistant switches (预设内挂)");
  // Plain "qx assistant" with no subcommand is a usage error.
  group->require_subcommand(1);
  auto args = std::make_shared<AssistantArgs>();
  AddRead(*group, context, args);
  AddWrite(*group, context, args);
}

}  // namespace qx::cli
