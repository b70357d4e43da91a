// qx guide list|add|delete|open: the directory guide QX引导列表.TXT of the tool folder, as
// the 引擎管理 page shows, adds, deletes and opens its entries.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/command_support.h"
#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "cli/path_arguments.h"
#include "common/json/json_writer.h"
#include "common/platform/platform.h"
#include "dirs/directory_page.h"
#include "dirs/guide_open.h"
#include "engine/version_paths.h"

namespace qx::cli {
namespace {

// Arguments of all guide subcommands, shared through one object. line serves delete and open;
// roots and print serve open only.
struct GuideArgs {
  std::string name, path;
  int line = 0;
  std::vector<std::string> roots;
  bool print = false;
};

// Answers the name question with the name given on the command line.
class NamedUi : public ConsoleUi {
 public:
  explicit NamedUi(std::string name) : name_(std::move(name)) {}
  // Answers every text question with the command-line name, ignoring prompt and default, so
  // AddGuideEntry never waits for input.
  std::optional<std::string> AskText(const std::string&, const std::string&) override { return name_; }

 private:
  std::string name_;
};

// The guide with its defaults written when missing; false (told) when they could not be.
bool PrepareGuide(CliContext& context, const std::string& toolDir) {
  // True once the guide exists, defaults written if needed. A failed write is reported naming the
  // guide file.
  if (WriteDefaultGuideWhenMissing(toolDir)) return true;
  context.Fail(WriteFailureNotice({GuideFilePath(toolDir)}));
  return false;
}

std::optional<GuideEntry> EntryAt(CliContext& context, const std::string& toolDir, int line) {
  // The guide is read afresh, and the entry is matched by its listed line number, not by its
  // position in the vector.
  for (const GuideEntry& entry : ReadGuide(toolDir))
    if (entry.line == line) return entry;
  // A line that no entry has fails with exit code 2.
  context.Fail("引导列表没有第 " + std::to_string(line) + " 行", 2);
  return std::nullopt;
}

void List(CliContext& context) {
  const std::string toolDir = ToolDir();
  if (!PrepareGuide(context, toolDir)) return;
  const std::vector<GuideEntry> entries = ReadGuide(toolDir);
  if (!context.json) {
    for (const GuideEntry& entry : entries)
      context.out << entry.line << "\t" << entry.name << "\t" << entry.path << "\n";
    return;
  }
  // Starts as an empty JSON array; entries are appended as objects of line, name and path.
  JsonValue list = JsonStrings({});
  for (const GuideEntry& entry : entries) {
    JsonValue item = JsonValue::Object();
    item.members = {
        {"line", JsonNumber(entry.line)}, {"name", JsonString(entry.name)}, {"path", JsonString(entry.path)}};
    list.items.push_back(std::move(item));
  }
  context.out << WriteJson(list) << "\n";
}

void Add(CliContext& context, const GuideArgs& args) {
  const std::string toolDir = ToolDir();
  if (!PrepareGuide(context, toolDir)) return;
  NamedUi ui(args.name);
  // An empty name skips AddGuideEntry. It gives exit code 2, while a refused entry gives 1.
  // Notices go to the error stream either way.
  const bool added = !args.name.empty() && AddGuideEntry(toolDir, PathArgument(args.path), ui);
  for (const std::string& notice : ui.notices) context.err << notice << "\n";
  if (!added) context.exitCode = args.name.empty() ? 2 : 1;
}

void Delete(CliContext& context, const GuideArgs& args) {
  const std::string toolDir = ToolDir();
  // Unlike list, add and open, delete does not write default entries first.
  const std::optional<GuideEntry> entry = EntryAt(context, toolDir, args.line);
  if (!entry) return;
  // The entry's text goes along with its line. Any result other than kDeleted is reported as a
  // write failure of the guide file.
  if (DeleteGuideLine(toolDir, entry->line, entry->text) != GuideDelete::kDeleted)
    context.Fail(WriteFailureNotice({GuideFilePath(toolDir)}));
}

void Open(CliContext& context, const GuideArgs& args) {
  const std::string toolDir = ToolDir();
  if (!PrepareGuide(context, toolDir)) return;
  const std::optional<GuideEntry> entry = EntryAt(context, toolDir, args.line);
  if (!entry) return;
  // A path without ":\\" lies inside a version folder and needs at least one --root. "Mir200\\…"
  // fails here with exit 2, while "D:\\Mir\\…" does not.
  if (args.roots.empty() && entry->path.find(":\\") == std::string::npos)
    return context.Fail("第 " + std::to_string(args.line) + " 行是版本目录内的路径，请用 --root 指定版本目录", 2);
  std::vector<std::string> roots;
  for (const std::string& root : args.roots) roots.push_back(FolderArgument(root));
  // A refused path or a skipped installation is told and fails the command.
  std::vector<std::string> notices;
  // --print only plans: the paths are printed and nothing is opened.
  if (args.print) {
    const GuideOpenPlan plan = PlanGuideOpen(*entry, roots);
    for (const std::string& path : plan.paths) context.out << path << "\n";
    notices = plan.notices;
  } else {
    Platform& platform = SystemPlatform();
    ConsoleUi ui;
    const DirectoryContext directory{toolDir, &platform.shell, nullptr, nullptr, &platform.clock};
    // Each path opened is printed. The UI's notices are collected below like the plan's.
    for (const std::string& path : OpenGuideEntry(*entry, roots, directory, ui)) context.out << path << "\n";
    notices = ui.notices;
  }
  for (const std::string& notice : notices) context.err << notice << "\n";
  // Any notice sets exit code 1, even though the paths were already printed.
  if (!notices.empty()) context.exitCode = 1;
}

}  // namespace

void AddGuideCommands(CLI::App& app, CliContext& context) {
  auto* guide = app.add_subcommand("guide", "The directory guide of 引擎管理 (QX引导列表.TXT in the tool folder)");
  // The bare "guide" command is rejected; exactly one of its subcommands must follow.
  guide->require_subcommand(1);
  auto args = std::make_shared<GuideArgs>();

  guide->add_subcommand("list", "The entries: line, name, path (the defaults written when the file is missing)")
      ->callback([&context] { List(context); });

  auto* add = guide->add_subcommand("add", "Add NAME=PATH (a path inside Mir200 is kept from Mir200 on)");
  add->add_option("NAME", args->name, "The name shown (no \"=\")")->required();
  add->add_option("PATH", args->path, "A file or folder (D:\\Mir\\… or a host path)")->required();
  add->callback([&context, args] { Add(context, *args); });

  auto* remove = guide->add_subcommand("delete", "Delete the entry on line LINE (as listed)");
  remove->add_option("LINE", args->line, "The line number, from 1")->required();
  remove->callback([&context, args] { Delete(context, *args); });

  auto* open = guide->add_subcommand("open", "Open the entry on line LINE in each installation given");
  open->add_option("LINE", args->line, "The line number, from 1")->required();
  open->add_option("--root", args->roots, "An installation folder (repeatable), as ticked in the window");
  open->add_flag("--print", args->print, "Print the paths instead of opening them");
  open->callback([&context, args] { Open(context, *args); });
}

}  // namespace qx::cli
