// qx sync plan|run: the file sync of 文件同步 on one source, with the rows its prefix
// ticks.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/engine_page_json.h"
#include "cli/path_arguments.h"
#include "common/filesys/path_names.h"
#include "common/json/json_writer.h"
#include "common/platform/interrupt_stop.h"
#include "common/platform/stop_token.h"
#include "sync/sync_page.h"
#include "sync/sync_run.h"

namespace qx::cli {
namespace {

// One instance serves both plan and run; force is set only by run's flag.
struct SyncArgs {
  std::string source;
  bool force = false;
};

// The source in drive form, or nothing with the usage error told.
std::optional<SyncSource> SourceArgument(CliContext& context, const std::string& text) {
  const std::string path = PathArgument(text);
  // A path outside a drive fails with exit code 2, with the path appended to kNotOnDriveNotice.
  if (!IsDrivePath(path)) {
    context.Fail(std::string(kNotOnDriveNotice) + path, 2);
    return std::nullopt;
  }
  return AnalyseSource(path);
}

JsonValue RowJson(const SyncRow& row) {
  JsonValue value = JsonValue::Object();
  value.members = {{"ticked", JsonBool(row.ticked)},     {"name", JsonString(row.name)},
                   {"path", JsonString(row.path)},       {"sameContent", JsonBool(row.sameContent)},
                   {"sameTime", JsonBool(row.sameTime)}, {"folder", JsonString(row.folder)}};
  return value;
}

// JSON gives the source's root, relative path, version name, prefix and every row. Text gives four
// header lines, then one line per row: [x] when ticked, and "-" for an empty path.
void Plan(CliContext& context, const SyncArgs& args) {
  const std::optional<SyncSource> source = SourceArgument(context, args.source);
  if (!source) return;
  const std::vector<SyncRow> rows = ListSyncRows(*source);
  if (context.json) {
    // An empty JSON array, which the rows are pushed into as objects.
    JsonValue list = JsonStrings({});
    for (const SyncRow& row : rows) list.items.push_back(RowJson(row));
    JsonValue result = JsonValue::Object();
    result.members = {{"root", JsonString(source->root)},
                      {"relative", JsonString(source->relative)},
                      {"versionName", JsonString(source->versionName)},
                      {"prefix", JsonString(source->prefix)},
                      {"rows", std::move(list)}};
    context.out << WriteJson(result) << "\n";
    return;
  }
  context.out << "版本名称: " << source->versionName << "\n版本目录: " << source->root
              << "\n相对路径: " << source->relative << "\n名称前缀: " << source->prefix << "\n";
  for (const SyncRow& row : rows)
    context.out << (row.ticked ? "[x] " : "[ ] ") << row.name << "\t" << row.folder << "\t"
                << (row.path.empty() ? "-" : row.path) << "\t" << (row.sameContent ? "内容相同" : "内容不同") << "\t"
                << (row.sameTime ? "日期相同" : "日期不同") << "\n";
}

// The rows come from the same ListSyncRows call as plan, so plan shows what run will use. A source
// with no installation fails before anything is copied.
void Run(CliContext& context, const SyncArgs& args) {
  const std::optional<SyncSource> source = SourceArgument(context, args.source);
  if (!source) return;
  if (!source->HasInstallation()) return context.Fail(args.source + ": 找不到版本目录（" + source->versionName + "）");
  StopToken stop;
  SyncReport report;
  {
    InterruptStop interrupt(stop);
    report = RunSync(*source, ListSyncRows(*source), args.force ? SyncMode::kForce : SyncMode::kCompare, stop,
                     [](const SyncProgress&) {});
  }
  if (context.json) {
    JsonValue result = JsonValue::Object();
    result.members = {{"copied", JsonStrings(report.copied)},
                      {"notWritten", JsonStrings(report.notWritten)},
                      {"unreadable", JsonStrings(report.unreadable)},
                      {"messages", JsonStrings(report.messages)},
                      {"stopped", JsonBool(report.stopped)}};
    context.out << WriteJson(result) << "\n";
  } else {
    for (const std::string& copy : report.copied) context.out << copy << "\n";
  }
  // The copies are printed before either failure, and a stopped run that also failed reports both.
  if (report.stopped) context.Fail("已停止");
  if (report.Failed()) context.Fail(SyncFailureText(report));
}

}  // namespace

void AddSyncCommands(CLI::App& app, CliContext& context) {
  auto* sync = app.add_subcommand("sync", "File sync between the installations of one drive (文件同步)");
  // Exactly one of plan or run must follow.
  sync->require_subcommand(1);
  auto args = std::make_shared<SyncArgs>();

  auto* plan =
      sync->add_subcommand("plan", "The source's installation and the rows of every installation on its drive");
  plan->add_option("SOURCE", args->source, "A file or folder inside an installation (D:\\Mir\\… or a host path)")
      ->required();
  plan->callback([&context, args] { Plan(context, *args); });

  auto* run = sync->add_subcommand("run", "Sync the source over the rows its name prefix ticks; lists the copies");
  run->add_option("SOURCE", args->source, "A file or folder inside an installation")->required();
  run->add_flag("--force", args->force, "强制同步: copy everything and make what is missing (else 同步文件)");
  run->callback([&context, args] { Run(context, *args); });
}

}  // namespace qx::cli
