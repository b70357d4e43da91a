// qx micro new|search and the watcher of qx micro start --watch: the new micro-client
// wizard, the micro-client search and the server watchers of 微端管理 on the command line.
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/command_support.h"
#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "cli/micro_list_commands.h"
#include "cli/micro_wizard_commands.h"
#include "cli/path_arguments.h"
#include "common/filesys/path_names.h"
#include "common/json/json_writer.h"
#include "common/platform/interrupt_stop.h"
#include "common/platform/platform.h"
#include "microclient/micro_registry.h"
#include "microclient/micro_search.h"
#include "microclient/new_micro_client.h"
#include "microclient/new_micro_drop.h"
#include "microclient/system_micro_context.h"
#include "microclient/watch/micro_server_threads.h"

namespace qx::cli {
namespace {

// Message boxes with their titles, which say what went wrong ("解压失败: …").
class TitledConsoleUi : public ConsoleUi {
 public:
  // Collects every box as a notice line instead of showing it. An empty title, or the wizard's own
  // title, keeps the bare text. Any other title is prefixed, so a title "T" with text "x" gives
  // "T: x".
  void MessageBox(const std::string& text, const std::string& title) override {
    notices.push_back(title.empty() || title == kWizardTitle ? text : title + ": " + text);
  }
};

// {"目录": folder} with "关键字": keyword when one is given.
JsonValue Entry(const std::string& folder, const std::optional<std::string>& keyword) {
  // Members come in a fixed order: 目录 first, then 关键字. AddNew passes no keyword, so its entries
  // have only 目录. Search always passes one, even when it is empty.
  JsonValue entry = JsonValue::Object();
  entry.members.push_back({"目录", JsonString(folder)});
  if (keyword) entry.members.push_back({"关键字", JsonString(*keyword)});
  return entry;
}

// AddNew and AddSearch share one instance, and each subcommand fills only its own fields. It is
// held by shared_ptr so that it outlives the Add functions, because CLI11 writes to it during
// parsing and the callbacks read it afterwards.
struct WizardArgs {
  std::string drive, name, package, pak, from;
  std::string type, keyword;
};

// "D", "D:" or "D:\" as the wizard's drive item "D:\【微端】\"; empty text for anything else.
std::string DriveItem(const std::string& drive) {
  // OR-ing with 0x20 folds ASCII upper case to lower case. 'D' (0x44) becomes 'd' (0x64), so one
  // range check accepts either case.
  const bool letter = !drive.empty() && ((drive[0] | 0x20) >= 'a' && (drive[0] | 0x20) <= 'z');
  // Accepted shapes: one character, a letter and a colon, or a letter, a colon and one slash of
  // either kind. "D:\x" has four characters and is rejected.
  const bool shape = drive.size() == 1 || (drive[1] == ':' && (drive.size() == 2 || (drive.size() == 3 &&
                                                                                      (drive[2] == '\\' || drive[2] == '/'))));
  if (!letter || !shape) return {};
  // AND-ing with ~0x20 upper-cases the letter, so "d:/" becomes "D:" followed by kMicroFolderMark.
  return std::string(1, static_cast<char>(drive[0] & ~0x20)) + ":" + std::string(kMicroFolderMark);
}

void AddNew(CLI::App& micro, CliContext& context, std::shared_ptr<WizardArgs> args) {
  auto* create = micro.add_subcommand("new", "Create a micro-client below DRIVE:\\【微端】\\ from a package (新建微端)");
  create->add_option("DRIVE", args->drive, "Drive letter (D, D: or D:\\)")->required();
  create->add_option("NAME", args->name, "Folder name below 【微端】 (default: today's date, or what --from finds)");
  create->add_option("--package", args->package, "Package: a 微端_*.zip of the tool folder, or its path")->required();
  create->add_option("--pak", args->pak, "Package list to copy in (a PAK.TXT or a JpkList.TXT)");
  create->add_option("--from", args->from, "A launcher folder or package list, read as a drop on the wizard");
  // The callback keeps a reference to context, so context must outlive the parse and run of the
  // app.
  create->callback([&context, args] {
    const MicroContext registry = SystemMicroContext(SystemPlatform(), ToolDir());
    TitledConsoleUi ui;
    // The notices are printed first, so the wizard's own explanation reaches stderr even when no
    // reason is given. The exit code is set to 1 in every case.
    const auto fail = [&](const std::string& reason) {
      for (const std::string& notice : ui.notices) context.err << notice << "\n";
      if (!reason.empty()) context.Fail(reason);
      context.exitCode = 1;
    };
    NewMicroPage page;
    page.盘符.text = DriveItem(args->drive);
    if (page.盘符.text.empty()) return fail("not a drive: " + args->drive);
    // The drop runs before NAME and --pak are applied, so those explicit options override what the
    // drop set. A failed drop stops the command only if it left notices; otherwise the command
    // carries on with the page as it stands.
    if (!args->from.empty() && !DropOnWizard(page, ui, PathArgument(args->from)) && !ui.notices.empty())
      return fail({});
    if (!args->name.empty()) page.路径 = args->name;
    if (!args->pak.empty()) page.PAK = PathArgument(args->pak);
    // This is derived after both the drop and --pak have run, so a list that only the drop
    // supplied also turns 需PAK on.
    page.需PAK = !page.PAK.empty();
    // A package given by path is taken from its own folder.
    const bool byPath = args->package.find_first_of("\\/") != std::string::npos;
    const std::string packages = byPath ? ParentFolderOf(PathArgument(args->package)) : registry.toolDir;
    page.微端包.text = byPath ? FileNameOf(args->package) : args->package;
    Platform& platform = *registry.platform;
    StopToken stop;
    InterruptStop interrupt(stop);  // Ctrl-C or SIGTERM ends the extraction cleanly
    // For a package given by path, the last character of the parent folder text is cut before the
    // folder is passed. The tool folder is passed unchanged.
    const bool created = CreateMicroClient(
        page, byPath ? packages.substr(0, packages.size() - 1) : packages, platform.clock.LocalTime(),
        platform.archives, ui,
        [&](const std::string& folder) {
          // Runs for the created folder. A failed registry append is reported back as false, and
          // the folder is printed only after it has been registered, one JSON object per line in
          // JSON mode.
          if (!AppendToRegistry(context, registry.toolDir, folder)) return false;
          if (context.json)
            context.out << WriteJson(Entry(folder, {})) << "\n";
          else
            context.out << "created " << folder << "\n";
          return true;
        },
        &stop);
    if (!created) return fail({});
    // On success, every notice except the final done text still goes to stderr.
    for (const std::string& notice : ui.notices)
      if (notice != kDoneText) context.err << notice << "\n";
  });
}

void AddSearch(CLI::App& micro, CliContext& context, std::shared_ptr<WizardArgs> args) {
  std::vector<std::string> types;
  // TYPE is checked against the names in kSearchTypes by CLI11 before the callback runs, so
  // SearchTypeOf only sees listed names.
  for (const SearchType& type : kSearchTypes) types.emplace_back(type.name);
  auto* search = micro.add_subcommand("search", "Find registered micro-clients (微端搜索)");
  search->add_option("TYPE", args->type, "目录, 类型, 客户端, 补丁, 列表端口, 微端端口 or 服务端口")
      ->required()
      ->check(CLI::IsMember(types));
  search->add_option("KEYWORD", args->keyword, "Text contained; for a port: <N, >N or N")->required();
  search->callback([&context, args] {
    const MicroContext registry = SystemMicroContext(SystemPlatform(), ToolDir());
    RefreshMicroProcesses(registry);
    ConsoleUi ui;
    MicroPage page;
    RowsOfRegistryLines(page, registry, ui, ReadRegistryLines(registry.toolDir));
    // A nullopt result is treated like an empty one: nothing is printed in text mode, "[]" in
    // JSON, and the exit code is left unchanged.
    const auto results = SearchMicroClients(page.微端列表, SearchTypeOf(args->type), args->keyword);
    JsonValue found;
    found.kind = JsonValue::Kind::kArray;
    for (const SearchResult& result : results.value_or(std::vector<SearchResult>{})) {
      found.items.push_back(Entry(result.目录, result.关键字));
      // Text mode prints each result as it is found; JSON mode collects them and writes one array
      // at the end.
      if (!context.json) context.out << result.目录 << "\t" << result.关键字 << "\n";
    }
    if (context.json) context.out << WriteJson(found) << "\n";
  });
}

}  // namespace

// Returns false before running anything when the kind has no watcher. Otherwise it blocks until
// the watcher returns, which Ctrl-C or SIGTERM can bring about through the stop token. std::endl
// flushes each log line so it shows at once.
bool WatchMicroServer(CliContext& context, const std::string& folder, const std::string& kind) {
  const Watcher watcher = WatcherOfKind(kind);
  if (!watcher) return false;
  StopToken stop;
  InterruptStop interrupt(stop);
  ConsoleUi ui;  // posts run at once: the lines are printed as the watcher logs them
  watcher(WatchContext{SystemPlatform(), stop, WithTrailingBackslash(folder), ui,
                       [&context](const std::string& line) { context.out << line << std::endl; }});
  return true;
}

void AddMicroWizardCommands(CLI::App& micro, CliContext& context) {
  // One WizardArgs serves both subcommands, since only one of them runs per invocation.
  auto args = std::make_shared<WizardArgs>();
  AddNew(micro, context, args);
  AddSearch(micro, context, args);
}

}  // namespace qx::cli
