// qx tools list|start|add: the extension tools of the tool folder's 扩展功能, as the main
// window and the "扩展功能" page list, start and add them.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/command_support.h"
#include "cli/engine_page_json.h"
#include "cli/path_arguments.h"
#include "common/json/json_writer.h"
#include "common/platform/platform.h"
#include "tool/extension_tools.h"

namespace qx::cli {
namespace {

// Shared by start and add: name and root are read by start, program by add.
struct ToolArgs {
  std::string name, root, program;
};

// JSON mode always prints an object with ok, notice and detail. Text mode writes a failure to the
// error stream, with the detail in parentheses when present, and prints a success only as its
// non-empty detail. Either mode sets exit code 1 on failure.
void ReportOutcome(CliContext& context, bool ok, const std::string& notice, const std::string& detail) {
  if (context.json) {
    JsonValue result = JsonValue::Object();
    result.members = {{"ok", JsonBool(ok)}, {"notice", JsonString(notice)}, {"detail", JsonString(detail)}};
    context.out << WriteJson(result) << "\n";
  } else if (!ok) {
    context.err << notice << (detail.empty() ? "" : " (" + detail + ")") << "\n";
  } else if (!detail.empty()) {
    context.out << detail << "\n";
  }
  if (!ok) context.exitCode = 1;
}

}  // namespace

void AddToolCommands(CLI::App& app, CliContext& context) {
  auto* tools = app.add_subcommand("tools", "Extension tools of the tool folder's 扩展功能");
  tools->require_subcommand(1);
  auto args = std::make_shared<ToolArgs>();

  tools->add_subcommand("list", "The tools, as the windows list them")->callback([&context] {
    PrintNames(context, ListExtensionTools(ToolDir()));
  });

  auto* start = tools->add_subcommand("start", "Start a tool with a server folder as its argument");
  start->add_option("NAME", args->name, "The tool's file name (as listed)")->required();
  start->add_option("ROOT", args->root, "Server folder passed to the tool (D:\\Mir or a host path); none: no argument");
  start->callback([&context, args] {
    Platform& platform = SystemPlatform();
    // An empty ROOT starts the tool with no argument; otherwise FolderArgument converts the given
    // folder.
    const std::string root = args->root.empty() ? std::string() : FolderArgument(args->root);
    const ToolStartOutcome outcome =
        StartTool(ToolDir(), args->name, root, platform.programs, &platform.registry);
    // Only kStarted counts as success, and the outcome's reason is shown as the detail.
    ReportOutcome(context, outcome.result == ToolStart::kStarted, outcome.notice, outcome.reason);
  });

  auto* add = tools->add_subcommand("add", "Add a shortcut to a program (扩展功能\\NAME.LNK, a .desktop file here)");
  add->add_option("PROGRAM", args->program, "The program (.exe, or a file with the execute right)")->required();
  add->callback([&context, args] {
    const AddToolOutcome outcome =
        AddToolShortcut(ToolDir(), PathArgument(args->program), SystemPlatform().shell);
    // On success the detail printed is the shortcut that was made.
    ReportOutcome(context, outcome.result == AddTool::kAdded, outcome.notice, outcome.shortcut);
  });
}

}  // namespace qx::cli
