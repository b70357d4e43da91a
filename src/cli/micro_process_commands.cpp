// qx micro start|stop: a micro-client's programs started or ended as the window's 启动,
// 自增启动 and 停止 do it. FOLDER need not be registered; started programs outlive the
// command.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <ostream>

#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "cli/micro_list_commands.h"
#include "cli/micro_wizard_commands.h"
#include "cli/path_arguments.h"
#include "common/filesys/folder_ops.h"
#include "common/json/json_writer.h"
#include "common/platform/platform.h"
#include "common/process/running_processes.h"
#include "microclient/micro_process.h"
#include "microclient/micro_read.h"
#include "microclient/system_micro_context.h"

namespace qx::cli {
namespace {

// One instance serves both start and stop; stop uses only folder.
struct ProcessArgs {
  std::string folder;
  bool serverOnly = false, gateOnly = false, noCache = false, increment = false, watch = false;
};

// The one-row page of FOLDER, as its list row shows it; false (after reporting) when
// FOLDER is no folder.
bool OpenRow(CliContext& context, const std::string& argument, MicroPage& page, const MicroContext& micro, UiPort& ui) {
  const std::string folder = FolderArgument(argument);
  if (!IsFolder(folder)) {
    context.Fail("no such folder: " + argument);
    return false;
  }
  // Processes are refreshed before the row is read, so its counts reflect what is running now.
  RefreshRunningProcesses(*micro.platform);
  page.微端列表.resize(1);
  ReadMicroClient(page, micro, ui, folder, 0, false);
  return true;
}

// The log lines, the messages and the row's counts; exit 1 when the action did not do
// what was asked.
void Report(CliContext& context, const MicroPage& page, const ConsoleUi& ui, bool ok) {
  const MicroClientRow& row = page.微端列表.front();
  if (context.json) {
    JsonValue result = JsonValue::Object();
    std::vector<std::string> log;
    // Splits the CRLF-separated log: "a\r\nb" gives "a" and "b". A trailing "\r\n" adds no empty
    // last entry, because start then equals the size and the loop ends.
    for (std::size_t start = 0; start < page.日志框.size();) {
      const std::size_t end = std::min(page.日志框.find("\r\n", start), page.日志框.size());
      log.push_back(page.日志框.substr(start, end - start));
      start = end + 2;
    }
    result.members = {{"ok", JsonBool(ok)},
                      {"log", JsonStrings(log)},
                      {"messages", JsonStrings(ui.notices)},
                      {"程序", JsonString(row.cells[kProgramCountColumn])},
                      {"网关", JsonString(row.cells[kGateCountColumn])}};
    context.out << WriteJson(result) << "\n";
  } else {
    // Plain mode prints the log with carriage returns dropped and sends the messages to stderr
    // rather than stdout.
    for (char c : page.日志框)
      if (c != '\r') context.out << c;
    for (const std::string& message : ui.notices) context.err << message << "\n";
    context.out << "程序 = " << row.cells[kProgramCountColumn] << ", 网关 = " << row.cells[kGateCountColumn] << "\n";
  }
  if (!ok) context.exitCode = 1;
}

void AddStart(CLI::App& micro, CliContext& context, std::shared_ptr<ProcessArgs> args) {
  auto* start = micro.add_subcommand("start", "Start FOLDER's gate and server programs (启动)");
  start->add_option("FOLDER", args->folder, "Micro-client folder (D:\\微端 or a host path)")->required();
  // serverOnly is kept so that --gate-only can exclude it, which makes giving both flags a parse
  // error.
  auto* serverOnly = start->add_flag("--server-only", args->serverOnly, "GOM, GEE: only the server (做程序)");
  start->add_flag("--gate-only", args->gateOnly, "GOM, GEE: only the gate (做网关)")->excludes(serverOnly);
  start->add_flag("--no-cache", args->noCache, "GEE: the server without cache (UpdateServer_x64(无缓存).exe)");
  start->add_flag("--increment", args->increment,
                  "GOM: 自增启动, one more server on ServerPort + 1 (ServerPort is written)");
  start->add_flag("--watch", args->watch,
                  "GEE, LEG: then run the server's watcher in the foreground until it ends (Ctrl+C stops it)");
  start->callback([&context, args] {
    MicroContext micro = SystemMicroContext(SystemPlatform(), {});
    std::string watched, watchedKind;  // the server started, for --watch
    // The hook records the server that the start reports (the last one, if there are several) so
    // --watch can follow it.
    micro.serverStarted = [&](const std::string& folder, const std::string& kind) {
      watched = folder, watchedKind = kind;
    };
    MicroPage page;
    ConsoleUi ui;
    if (!OpenRow(context, args->folder, page, micro, ui)) return;
    // --increment ignores the gate/server choice and --no-cache, and returns before --watch is
    // considered.
    if (args->increment)
      return Report(context, page, ui, IncrementStart(page, micro, ui, 0) == IncrementOutcome::kStarted);
    // The flags become the panel's layout checks; with neither flag given, both the gate and the
    // server are started.
    page.多机.做网关.checked = !args->serverOnly;
    page.多机.做程序.checked = !args->gateOnly;
    Report(context, page, ui, StartMicroClient(page, micro, ui, 0, args->noCache) == StartOutcome::kStarted);
    // Watching only follows a start that reported a server, and only while exitCode is still 0, so
    // a failed start is never watched.
    if (args->watch && !watched.empty() && context.exitCode == 0) WatchMicroServer(context, watched, watchedKind);
  });
}

void AddStop(CLI::App& micro, CliContext& context, std::shared_ptr<ProcessArgs> args) {
  auto* stop = micro.add_subcommand("stop", "End every program below FOLDER (停止)");
  stop->add_option("FOLDER", args->folder, "Micro-client folder (D:\\微端 or a host path)")->required();
  stop->callback([&context, args] {
    const MicroContext micro = SystemMicroContext(SystemPlatform(), {});
    MicroPage page;
    ConsoleUi ui;
    if (!OpenRow(context, args->folder, page, micro, ui)) return;
    Report(context, page, ui, StopMicroClient(page, micro, ui, 0) == StopOutcome::kStopped);
  });
}

}  // namespace

void AddMicroProcessCommands(CLI::App& micro, CliContext& context) {
  auto args = std::make_shared<ProcessArgs>();
  AddStart(micro, context, args);
  AddStop(micro, context, args);
}

}  // namespace qx::cli
