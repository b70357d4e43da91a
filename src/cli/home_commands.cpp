// qx engine strip-exe|unpack|plugins|plugin-collection|processes: the operations of the
// engine window's home page on a server folder, with the packages of the tool's folder.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/command_support.h"
#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "cli/path_arguments.h"
#include "common/filesys/folder_ops.h"
#include "common/json/json_writer.h"
#include "common/paths/host_path.h"
#include "common/platform/interrupt_stop.h"
#include "common/platform/platform.h"
#include "common/text/gbk.h"
#include "engine/engine_context.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/engine_unpack.h"
#include "engine/home_guards.h"
#include "engine/home_processes.h"
#include "engine/plugin_install.h"
#include "engine/strip_executables.h"

namespace qx::cli {
namespace {

// Arguments of every home subcommand in one shared object; only the subcommand that runs has its
// options filled.
struct HomeArgs {
  std::string root, launcher, family, engine, package, function, antiCheat;
  bool yes = false, kill = false;
};

// The page for ROOT and --launcher; false (after reporting) when ROOT is no folder.
bool OpenPage(CliContext& context, const HomeArgs& args, EnginePage& page) {
  // Both folder fields are set before the check; only ROOT has to be an existing folder.
  page.当前选择目录 = FolderArgument(args.root);
  page.当前登录器 = FolderArgument(args.launcher);
  if (!IsFolder(page.当前选择目录)) {
    context.Fail("no such folder: " + args.root);
    return false;
  }
  return true;
}

// The tool folder and the system platform; the other EngineContext fields keep their defaults.
EngineContext HomeContext() {
  EngineContext engine;
  engine.toolDir = ToolDir();
  engine.platform = &SystemPlatform();
  return engine;
}

// Prints the notices (text) or {"ok":…,"notices":[…]} (--json).
void ReportNotices(CliContext& context, bool ok, const std::vector<std::string>& notices) {
  // JSON mode prints one object {"ok":…,"notices":[…]}; text mode prints the notices alone.
  if (context.json) {
    JsonValue result = JsonValue::Object();
    result.members = {{"ok", JsonBool(ok)}, {"notices", JsonStrings(notices)}};
    context.out << WriteJson(result) << "\n";
  } else {
    for (const std::string& notice : notices) context.out << notice << "\n";
  }
  // Raises the exit code to 1 only when it is still 0, so an earlier code such as 2 survives.
  if (!ok && context.exitCode == 0) context.exitCode = 1;
}

// Runs a prepared operation: a refusal (no task) or an unanswered question fails; the
// task runs here with its progress on the error stream.
void RunPrepared(CliContext& context, TerminalQuestionUi& ui, const std::optional<HomeTask>& task) {
  // Checked first: a question that could not be asked without --yes fails with exit 2, before any
  // task runs and without printing notices.
  if (!ui.unanswered().empty())
    return context.Fail(ui.unanswered() + ": pass --yes when the input is not a terminal", 2);
  // No task means the preparation refused. Its notices are reported with ok false.
  if (!task) return ReportNotices(context, false, ui.notices);
  StopToken stop;
  TaskOutcome outcome;
  {
    InterruptStop interrupt(stop);  // Ctrl-C or SIGTERM ends an extraction cleanly
    outcome = RunTaskNow(
        *task, ui,
        [&context](const std::string& step) {
          // Progress steps go to the error stream and only in text mode, so JSON output stays one
          // object.
          if (!context.json) context.err << step << "\n";
        },
        &stop);
  }
  ReportNotices(context, !outcome.failed, ui.notices);
}

// Adds the ROOT and --yes that every home subcommand except plugin-collection takes.
CLI::App* AddCommand(CLI::App& engine, const char* name, const char* help, HomeArgs& args) {
  auto* command = engine.add_subcommand(name, help);
  command->add_option("ROOT", args.root, "Server folder (D:\\Mir or a host path)")->required();
  command->add_flag("--yes", args.yes, "Answer the question with Yes (needed without a terminal)");
  return command;
}

void AddStripExe(CLI::App& engine, CliContext& context, std::shared_ptr<HomeArgs> args) {
  auto* strip = AddCommand(engine, "strip-exe", "删除exedll: delete every .exe and .dll below ROOT", *args);
  strip->add_option("--launcher", args->launcher, "The launcher folder in use (one outside ROOT is left alone)");
  strip->callback([&context, args] {
    EnginePage page;
    if (!OpenPage(context, *args, page)) return;
    TerminalQuestionUi ui(context, args->yes);
    // The preparation may ask its questions through ui; RunPrepared then rejects unanswered ones
    // or runs the task.
    RunPrepared(context, ui, PrepareRemoveExecutables(page, ui));
  });
}

void AddUnpack(CLI::App& engine, CliContext& context, std::shared_ptr<HomeArgs> args) {
  auto* unpack =
      AddCommand(engine, "unpack", "解压引擎: the family's engine package of the tool folder into ROOT", *args);
  unpack->add_option("--family", args->family, "Engine family 0-3 (default: recognised from ROOT)");
  unpack->add_option("--engine", args->engine, "GEE系 package: LF (default), GXX or V8")
      ->check(CLI::IsMember({"LF", "GXX", "V8"}, CLI::ignore_case));
  unpack->add_option("--package", args->package, "The LF package instead of 引擎_LF.zip (a file of the tool folder)");
  unpack->add_option("--launcher", args->launcher, "Launcher folder: the package's 登录器\\* go there, flat");
  unpack->callback([&context, args] {
    EnginePage page;
    if (!OpenPage(context, *args, page)) return;
    page.选择夹 = ParseFamily(args->family);
    if (!args->family.empty() && page.选择夹 < 0)
      return context.Fail("--family takes 0 to 3 or 老GOM, GEE系, 新GOM, 996PC; got " + args->family, 2);
    if (args->family.empty()) {
      // The same family rule as the one-click commands: without --family, ROOT must hold the
      // server program before detection.
      if (!HoldsServerProgram(page.当前选择目录))
        return context.Fail(std::string(kNoServerNotice) + ": give the engine family with --family", 2);
      page.选择夹 = DetectFamily(page.当前选择目录, kOldGom);
    }
    // Case is folded, so "GXX" and "gxx" both pick kGxx. An empty or any other value picks kLf.
    const std::string option = FoldUtf8Case(args->engine);
    page.首页.引擎选项 = option == "gxx" ? GeeEngine::kGxx : option == "v8" ? GeeEngine::kV8 : GeeEngine::kLf;
    if (!args->package.empty()) {
      // --package replaces the version list with that single file and selects it at index 0.
      page.首页.LF版本列表 = {args->package};
      page.首页.LF版本 = 0;
    }
    TerminalQuestionUi ui(context, args->yes);
    const EngineContext engineContext = HomeContext();
    RunPrepared(context, ui, PrepareUnpackEngine(page, engineContext.toolDir, engineContext.platform->archives, ui));
  });
}

void AddPlugins(CLI::App& engine, CliContext& context, std::shared_ptr<HomeArgs> args) {
  auto* plugins = AddCommand(engine, "plugins", "安装插件 (老GOM): plug-in packages of 插件_GOM into ROOT", *args);
  // The accepted names are exactly those of kFunctionPlugins; the --anti option uses
  // kAntiCheatPlugins the same way.
  plugins->add_option("--function", args->function, "Function plug-in: 不安装, 鸿盾, 神盾 or ESPB")
      ->check(CLI::IsMember(std::vector<std::string>(kFunctionPlugins.begin(), kFunctionPlugins.end())))
      ->required();
  plugins->add_option("--anti", args->antiCheat, "Anti-cheat plug-in: 不安装, 鸿盾 or 神盾")
      ->check(CLI::IsMember(std::vector<std::string>(kAntiCheatPlugins.begin(), kAntiCheatPlugins.end())))
      ->required();
  plugins->add_option("--launcher", args->launcher, "Launcher folder (ESPB's patch files go to its 补丁文件夹\\Data)");
  plugins->callback([&context, args] {
    EnginePage page;
    if (!OpenPage(context, *args, page)) return;
    // Both plug-in choices go onto the page that PrepareInstallPlugins reads.
    page.首页.老GOM功能插件 = args->function;
    page.首页.老GOM反挂插件 = args->antiCheat;
    TerminalQuestionUi ui(context, args->yes);
    const EngineContext engineContext = HomeContext();
    RunPrepared(context, ui, PrepareInstallPlugins(page, engineContext.toolDir, engineContext.platform->archives, ui));
  });
}

void AddPluginCollection(CLI::App& engine, CliContext& context) {
  auto* collection =
      engine.add_subcommand("plugin-collection", "引擎_解压插件包: 插件_GOM.zip into the tool's 插件_GOM");
  collection->callback([&context] {
    // Made with yes set to true, so any question is answered Yes; the command takes no --yes.
    TerminalQuestionUi ui(context, true);
    const EngineContext engineContext = HomeContext();
    RunPrepared(context, ui,
                PrepareUnpackPluginCollection(engineContext.toolDir, engineContext.platform->archives, ui));
    // The success line shows only in text mode, with exit code 0 and no notices.
    if (context.exitCode == 0 && ui.notices.empty() && !context.json)
      context.out << "unpacked into " << engineContext.toolDir << "\\插件_GOM\n";
  });
}

// A JSON array of objects holding name, pid and path, in the rows' order.
JsonValue ProcessRows(const std::vector<ProcessRow>& rows) {
  JsonValue list;
  list.kind = JsonValue::Kind::kArray;
  for (const ProcessRow& row : rows) {
    JsonValue item = JsonValue::Object();
    item.members = {{"name", JsonString(row.name)}, {"pid", JsonNumber(row.pid)}, {"path", JsonString(row.path)}};
    list.items.push_back(std::move(item));
  }
  return list;
}

void AddProcesses(CLI::App& engine, CliContext& context, std::shared_ptr<HomeArgs> args) {
  auto* processes = AddCommand(engine, "processes", "The programs running from ROOT (--kill: end them all)", *args);
  processes->add_flag("--kill", args->kill, "End every listed process (一键结束), after the question");
  processes->callback([&context, args] {
    EnginePage page;
    if (!OpenPage(context, *args, page)) return;
    TerminalQuestionUi ui(context, args->yes);
    const EngineContext engineContext = HomeContext();
    page.首页.进程列表 = ListServerProcesses(*engineContext.platform, page.当前选择目录);
    // Records whether anything was running before EndAllProcesses runs.
    const bool listed = !page.首页.进程列表.empty();
    if (args->kill) {
      EndAllProcesses(page, engineContext, ui);
      if (!ui.unanswered().empty())
        return context.Fail(ui.unanswered() + ": pass --yes when the input is not a terminal", 2);
      // Done when nothing was listed, or when the last notice is "完成". Notices ending otherwise
      // give exit code 1.
      const bool done = !listed || (!ui.notices.empty() && ui.notices.back() == "完成");
      if (!done) context.exitCode = 1;
      // In JSON mode the notices go to the error stream, so the output stream holds only the
      // process array.
      for (const std::string& notice : ui.notices) (context.json ? context.err : context.out) << notice << "\n";
    }
    if (context.json) {
      // After --kill this prints page.首页.进程列表 as it stands after EndAllProcesses, which was given
      // the page.
      context.out << WriteJson(ProcessRows(page.首页.进程列表)) << "\n";
      return;
    }
    for (const ProcessRow& row : page.首页.进程列表)
      context.out << row.pid << "\t" << row.name << "\t" << row.path << "\n";
  });
}

}  // namespace

void AddHomeCommands(CLI::App& app, CliContext& context) {
  // Looks up an "engine" subcommand the same way as the one-click registration, so the order of
  // the two registrations does not matter.
  const auto found = app.get_subcommands([](CLI::App* sub) { return sub->get_name() == "engine"; });
  CLI::App* engine = found.empty() ? nullptr : found.front();
  if (!engine) {
    engine = app.add_subcommand("engine", "Engine configuration of a server folder");
    engine->require_subcommand(1);
  }
  // Shared by every subcommand except plugin-collection, which takes no arguments.
  auto args = std::make_shared<HomeArgs>();
  AddStripExe(*engine, context, args);
  AddUnpack(*engine, context, args);
  AddPlugins(*engine, context, args);
  AddPluginCollection(*engine, context);
  AddProcesses(*engine, context, args);
}

}  // namespace qx::cli
