// qx micro list|add|remove|sort: the micro-client registry (ToolDir\QX微端列表.txt).
// Lines naming no folder that exists here (or on a drive not mapped for this command)
// are kept byte for byte: the command line may run where the window's drives are not.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/command_support.h"
#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "cli/micro_list_commands.h"
#include "cli/path_arguments.h"
#include "common/filesys/folder_ops.h"
#include "common/json/json_writer.h"
#include "common/paths/host_path.h"
#include "common/platform/platform.h"
#include "common/process/running_processes.h"
#include "common/text/gbk.h"
#include "common/text/text_file.h"
#include "microclient/micro_read.h"
#include "microclient/micro_registry.h"
#include "microclient/micro_remove.h"
#include "microclient/micro_sort.h"
#include "microclient/system_micro_context.h"

namespace qx::cli {
namespace {

// Column names in the order of the row cells, used as JSON keys. The first one also names the raw
// text of unresolved lines.
constexpr const char* kHeaders[kMicroColumnCount] = {"目录",       "程序",     "网关",     "类型",    "周年客户端",
                                                     "补丁文件夹", "列表端口", "微端端口", "服务端口"};

// Shared by add, remove and sort; only the fields of the subcommand that runs are filled.
struct RegistryArgs {
  std::string folder, sort;
  bool deleteFolder = false, deletePatch = false, yes = false;
};

// Registry commands pass ToolDir, where the registry file lives, unlike the folder commands, which
// pass none.
MicroContext RegistryContext() { return SystemMicroContext(SystemPlatform(), ToolDir()); }

// The registry's resolved lines as rows holding their folders only: adding and removing
// read nothing else.
MicroPage FolderRowsOf(const std::vector<RegistryLine>& lines) {
  // Lines with an empty folder (unresolved) get no row, so row indices count resolved lines only.
  // The rows carry nothing but the folder column.
  MicroPage page;
  for (const RegistryLine& line : lines) {
    if (line.folder.empty()) continue;
    page.微端列表.emplace_back();
    page.微端列表.back().cells[kFolderColumn] = line.folder;
  }
  return page;
}

bool Write(CliContext& context, const std::string& toolDir, const std::vector<std::string>& lines) {
  // A failed write is reported as a failure naming the registry path.
  if (WriteRegistryFile(toolDir, lines)) return true;
  context.Fail("cannot write " + RegistryPath(toolDir));
  return false;
}

void PrintNotices(CliContext& context, const ConsoleUi& ui) {
  for (const std::string& notice : ui.notices) context.err << notice << "\n";
}

void AddList(CLI::App& micro, CliContext& context) {
  micro.add_subcommand("list", "The registered micro-clients (nine columns; unresolved lines marked missing)")
      ->callback([&context] {
        const MicroContext registry = RegistryContext();
        RefreshRunningProcesses(*registry.platform);
        ConsoleUi ui;
        JsonValue rows;
        rows.kind = JsonValue::Kind::kArray;
        for (const RegistryLine& line : ReadRegistryLines(registry.toolDir)) {
          JsonValue row = JsonValue::Object();
          // An unresolved line shows its raw bytes, decoded, with missing set to true. A resolved
          // line is read into its own one-row page to obtain all the columns.
          if (line.folder.empty()) {
            row.members = {{kHeaders[0], JsonString(DecodeTextBytes(line.bytes))}, {"missing", JsonBool(true)}};
            if (!context.json) context.out << DecodeTextBytes(line.bytes) << "\tmissing\n";
          } else {
            MicroPage page;
            RowsOfRegistryLines(page, registry, ui, {line});
            const MicroClientRow& cells = page.微端列表.front();
            for (int column = 0; column < kMicroColumnCount; ++column) {
              row.members.push_back({kHeaders[column], JsonString(cells.cells[column])});
              // Plain output separates the columns with tabs and puts no tab before the first.
              if (!context.json) context.out << (column ? "\t" : "") << cells.cells[column];
            }
            row.members.push_back({"missing", JsonBool(false)});
            if (!context.json) context.out << "\n";
          }
          rows.items.push_back(std::move(row));
        }
        if (context.json) context.out << WriteJson(rows) << "\n";
      });
}

void AddAdd(CLI::App& micro, CliContext& context, std::shared_ptr<RegistryArgs> args) {
  auto* add = micro.add_subcommand("add", "Add FOLDER as the last registry entry (no duplicate check)");
  add->add_option("FOLDER", args->folder, "Micro-client folder (D:\\微端 or a host path)")->required();
  add->callback([&context, args] {
    const MicroContext registry = RegistryContext();
    const std::string folder = FolderArgument(args->folder);
    // Only existence is checked here, so adding the same folder twice registers it twice.
    if (!IsFolder(folder)) return context.Fail("no such folder: " + args->folder);
    if (AppendToRegistry(context, registry.toolDir, folder) && !context.json) context.out << "added " << folder << "\n";
  });
}

void AddRemove(CLI::App& micro, CliContext& context, std::shared_ptr<RegistryArgs> args) {
  auto* remove = micro.add_subcommand("remove", "Remove every entry naming FOLDER (删除: 管理列表)");
  remove->add_option("FOLDER", args->folder, "Micro-client folder as registered (letter case ignored)")->required();
  remove->add_flag("--folder", args->deleteFolder, "Delete the micro-client folder too (管理列表+微端目录)");
  remove->add_flag("--patch", args->deletePatch,
                   "Delete the micro-client folder and its patch folder too (管理列表+微端目录+补丁目录)");
  remove->add_flag("--yes", args->yes, "Answer Yes to the question before deleting folders");
  remove->callback([&context, args] {
    const MicroContext registry = RegistryContext();
    const std::string folder = FolderArgument(args->folder);
    const std::vector<RegistryLine> lines = ReadRegistryLines(registry.toolDir);
    TerminalQuestionUi ui(context, args->yes);
    MicroPage page = FolderRowsOf(lines);
    for (int row = 0; row < static_cast<int>(page.微端列表.size()); ++row) {
      // The folder is matched ignoring letter case. Every matching entry is read (for its kind)
      // and selected, so duplicate entries are removed together.
      if (!EqualsNoCaseUtf8(page.微端列表[row].cells[kFolderColumn], folder)) continue;
      ReadMicroClient(page, registry, ui, page.微端列表[row].cells[kFolderColumn], row, false);  // the kind
      page.SelectedRows.push_back(row);
    }
    if (page.SelectedRows.empty()) return context.Fail("not registered: " + folder);
    // --patch outranks --folder: with both flags item 2 is chosen, and with neither flag item 0,
    // which removes the list entry only.
    const std::string_view item = kRemoveItems[args->deletePatch ? 2 : args->deleteFolder ? 1 : 0];
    const RemoveReport report = RemoveMicroClients(page, registry, ui, item);
    PrintNotices(context, ui);
    // Notices are printed first. An unanswered question is checked before a decline so that it
    // gets its own message about --yes.
    if (!ui.unanswered().empty()) return context.Fail("nothing removed: the deletion needs --yes without a terminal");
    if (report.declined) return context.Fail("nothing removed");
    // The file is rewritten only when something was removed, from the original lines and the
    // page's rows as RemoveMicroClients left them.
    if (report.removed > 0 && !Write(context, registry.toolDir, KeptRegistryLines(lines, page.微端列表))) return;
    if (!context.json)
      context.out << "removed " << report.removed << " entr" << (report.removed == 1 ? "y" : "ies") << "\n";
    // Refused or failed items still set exit 1 after the count has been printed.
    if (!report.refused.empty() || !report.failed.empty()) context.exitCode = 1;
  });
}

void AddSort(CLI::App& micro, CliContext& context, std::shared_ptr<RegistryArgs> args) {
  auto* sort = micro.add_subcommand("sort", "Sort the registry (排序): 目录|类型|客户端|端口升序|端口降序");
  sort->add_option("KEY", args->sort, "目录, 类型, 客户端, 端口升序 or 端口降序")->required();
  sort->callback([&context, args] {
    const std::optional<MicroSort> order = MicroSortNamed(args->sort);
    // An unknown key is a usage error (status 2) and is caught before the registry is read.
    if (!order) return context.Fail("unknown sort: " + args->sort, 2);
    const MicroContext registry = RegistryContext();
    const std::vector<RegistryLine> lines = ReadRegistryLines(registry.toolDir);
    ConsoleUi ui;
    MicroPage page;
    RowsOfRegistryLines(page, registry, ui, lines);
    if (page.微端列表.empty()) return;  // nothing to sort: the file stays as it is
    const std::vector<std::string> folders = SortedFolders(page.微端列表, *order);
    // JSON mode writes the file but prints nothing; plain mode lists the folders in their new
    // order.
    if (!Write(context, registry.toolDir, SortedRegistryLines(lines, folders)) || context.json) return;
    for (const std::string& folder : folders) context.out << folder << "\n";
  });
}

}  // namespace

bool AppendToRegistry(CliContext& context, const std::string& toolDir, const std::string& folder) {
  // A folder that GBK cannot hold is refused before the registry is read or written.
  if (!HoldsInGbk(folder)) {
    context.Fail(std::string(kFolderNotInGbk) + folder);
    return false;
  }
  const std::vector<RegistryLine> lines = ReadRegistryLines(toolDir);
  MicroPage page = FolderRowsOf(lines);
  // The new folder becomes the last row after the resolved ones, and the whole file is rebuilt
  // from the original lines and these rows.
  page.微端列表.emplace_back();
  page.微端列表.back().cells[kFolderColumn] = folder;
  return Write(context, toolDir, KeptRegistryLines(lines, page.微端列表));
}

void AddMicroRegistryCommands(CLI::App& micro, CliContext& context) {
  // One RegistryArgs serves add, remove and sort; list takes no arguments.
  auto args = std::make_shared<RegistryArgs>();
  AddList(micro, context);
  AddAdd(micro, context, args);
  AddRemove(micro, context, args);
  AddSort(micro, context, args);
}

}  // namespace qx::cli
