// qx engine clean|speed-limit|gom-smart: the engine page's one-click operations on a
// server folder (data cleaning, the gate's speed limit, the new GOM smart settings).
#include <CLI/CLI.hpp>
#include <istream>
#include <ostream>

#include "cli/cli.h"
#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "cli/path_arguments.h"
#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/json/json_writer.h"
#include "common/paths/host_path.h"
#include "engine/data_cleaning.h"
#include "engine/engine_family.h"
#include "engine/gom_smart_settings.h"
#include "engine/server_root.h"
#include "engine/speed_limit.h"

namespace qx::cli {
namespace {

// Options of all three one-click subcommands, filled by CLI11 while parsing and read by the
// callback that runs. threshold stays text and goes to OneClickSpeedLimit unparsed. plugLoad is
// bound as an int apart from gom and is copied into 加载反挂 in the callback.
struct OneClickArgs {
  std::string root, family, threshold;
  bool yes = false;
  int plugLoad = 0;
  GomSmartOptions gom;
};

// The resolved server folder and its engine family, as OpenTarget fills them. -1 means the family
// is not set yet.
struct Target {
  std::string root;  // ServerRoot, with its trailing "\"
  int family = -1;
};

// ROOT and its family: --family when given, else recognised by the family rules. A folder
// without Mir200\M2Server.exe needs --family, since these commands change the server's
// data. nullopt after reporting.
std::optional<Target> OpenTarget(CliContext& context, const OneClickArgs& args) {
  // A relative host path is made absolute: cleaning touches only absolute folders.
  const std::string folder = ServerFolderText(AbsoluteArgument(args.root));
  if (!IsFolder(folder)) {
    context.Fail("no such folder: " + args.root);
    return std::nullopt;
  }
  // The root keeps a trailing backslash so that later paths are joined by plain concatenation, as
  // with root + "Mir200\\M2Server.exe". ParseFamily is applied even to an empty --family; the
  // empty case is settled below.
  Target target{WithTrailingBackslash(folder), ParseFamily(args.family)};
  // A --family that was given but rejected by ParseFamily fails with exit code 2, for example
  // "--family 7". An omitted one falls through to detection.
  if (!args.family.empty() && target.family < 0) {
    context.Fail("--family takes 0 to 3 or 老GOM, GEE系, 新GOM, 996PC; got " + args.family, 2);
    return std::nullopt;
  }
  if (args.family.empty()) {
    // Without --family the server program must exist, since detection then alone decides which
    // family's data the command rewrites.
    if (!FileExists(target.root + "Mir200\\M2Server.exe")) {
      context.Fail("该目录下无M2Server.exe: give the engine family with --family", 2);
      return std::nullopt;
    }
    // Detection runs only after M2Server.exe was found. kOldGom is passed as DetectFamily's second
    // argument.
    target.family = DetectFamily(target.root, kOldGom);
  }
  return target;
}

// True when the target's family is the one the command handles. Otherwise it reports the wanted
// and the found family, each by number and title, through context.Fail's default exit code, and
// returns false.
bool RequireFamily(CliContext& context, const Target& target, int family, const char* what) {
  if (target.family == family) return true;
  context.Fail(std::string(what) + " works only on family " + std::to_string(family) + " (" + FamilyTitle(family) +
               "); " + target.root + " is family " + std::to_string(target.family) + " (" + FamilyTitle(target.family) +
               ")");
  return false;
}

// Prints the result: the notices as lines, or a JSON object with them.
void Report(CliContext& context, const Target& target, JsonValue result, const std::vector<std::string>& notices) {
  // In text mode only the notices are printed and the result's members are dropped. Callers print
  // their own text lines before calling Report.
  if (!context.json) {
    for (const std::string& notice : notices) context.out << notice << "\n";
    return;
  }
  // serverRoot and family are placed ahead of the command's own members, and notices after them.
  // For clean the member order is serverRoot, family, cleaned, notices.
  result.members.insert(result.members.begin(),
                        {{"serverRoot", JsonString(target.root)}, {"family", JsonNumber(target.family)}});
  result.members.push_back({"notices", JsonStrings(notices)});
  context.out << WriteJson(result) << "\n";
}

void AddClean(CLI::App& engine, CliContext& context, std::shared_ptr<OneClickArgs> args) {
  auto* clean = engine.add_subcommand("clean", "Delete the player data and logs of ROOT (irreversible)");
  clean->add_option("ROOT", args->root, "Server folder (D:\\Mir or a host path)")->required();
  clean->add_option("--family", args->family, "Engine family (default: recognised from ROOT)");
  clean->add_flag("--yes", args->yes, "Answer the question with Yes (needed when the input is not a terminal)");
  // context is captured by reference, so it must outlive parsing. args is held by shared_ptr, so
  // it lives as long as the callback.
  clean->callback([&context, args] {
    // Refused before the folder is even checked: without a terminal, cleaning needs --yes, and the
    // exit code is 2.
    if (!args->yes && !context.interactive)
      return context.Fail("cleaning deletes player data: pass --yes when the input is not a terminal", 2);
    const auto target = OpenTarget(context, *args);
    if (!target) return;
    // With --yes the UI answers its questions with Yes; otherwise the question is asked on the
    // terminal.
    TerminalQuestionUi ui(context, args->yes);
    const bool cleaned = CleanData(target->root, target->family, ui);
    JsonValue result = JsonValue::Object();
    result.members.push_back({"cleaned", JsonBool(cleaned)});
    Report(context, *target, std::move(result), ui.notices);
    // The result and notices are printed first; a declined or failed cleaning then sets exit code
    // 1.
    if (!cleaned) context.exitCode = 1;
  });
}

void AddSpeedLimit(CLI::App& engine, CliContext& context, std::shared_ptr<OneClickArgs> args) {
  auto* limit = engine.add_subcommand("speed-limit", "One-click speed limit: the game gate's interval tables (GEE系)");
  limit->add_option("ROOT", args->root)->required();
  // The threshold is passed on as text; OneClickSpeedLimit interprets it.
  limit->add_option("--threshold", args->threshold, "Milliseconds: -50 strict, -100 lenient (not a number counts as 0)")
      ->required();
  limit->add_option("--family", args->family, "Engine family (default: recognised from ROOT)");
  limit->callback([&context, args] {
    const auto target = OpenTarget(context, *args);
    // Both a missing target and a family other than kGee stop here, already reported.
    if (!target || !RequireFamily(context, *target, kGee, "the one-click speed limit")) return;
    ConsoleUi ui;
    const SpeedLimitResult limit = OneClickSpeedLimit(target->root, target->family, args->threshold, ui);
    // When nothing ran, only the missing !Setup.txt is reported; no tables are printed.
    if (!limit.ran) return context.Fail("no " + target->root + "Mir200\\!Setup.txt");
    if (!context.json) {
      // Text mode prints full paths, root plus each relative table name. JSON lists the relative
      // names alone.
      for (const std::string& table : limit.tables) context.out << "wrote " << target->root << table << "\n";
      for (const std::string& file : limit.failed) context.out << "FAILED " << target->root << file << "\n";
    }
    JsonValue result = JsonValue::Object();
    result.members.push_back({"tables", JsonStrings(limit.tables)});
    result.members.push_back({"failed", JsonStrings(limit.failed)});
    Report(context, *target, std::move(result), ui.notices);
    // Any failed table sets exit code 1, while the written tables are still reported.
    if (!limit.failed.empty()) context.exitCode = 1;
  });
}

void AddGomSmart(CLI::App& engine, CliContext& context, std::shared_ptr<OneClickArgs> args) {
  auto* smart = engine.add_subcommand("gom-smart", "One-click smart settings of the new GOM family (新GOM)");
  smart->add_option("ROOT", args->root)->required();
  smart->add_option("--family", args->family, "Engine family (default: recognised from ROOT)");
  smart->add_flag("--captcha", args->gom.图形验证, "Picture verification at login (图形验证)");
  // CLI11 rejects values outside 0 to 2 before the callback runs. capture_default_str shows the
  // default 0 in the help.
  smart->add_option("--plug-load", args->plugLoad, "Anti-cheat loading: 0 自动, 1 手动, 2 延迟 (加载反挂)")
      ->check(CLI::Range(0, 2))
      ->capture_default_str();
  smart->add_flag("--auto-pickup", args->gom.自动拾取, "Write the standard automatic pick-up settings (默认自动拾取)");
  smart->add_flag("--recommended", args->gom.推荐设置,
                  "Recommended gate and speed settings; converts to the new speed mode once (推荐特殊设置)");
  smart->callback([&context, args] {
    const auto target = OpenTarget(context, *args);
    if (!target || !RequireFamily(context, *target, kNewGom, "the new GOM smart settings")) return;
    // A copy, so that merging plugLoad leaves the parsed flags unchanged.
    GomSmartOptions options = args->gom;
    options.加载反挂 = args->plugLoad;
    ConsoleUi ui;
    const GomSmartResult smart = NewGomSmartSettings(target->root, target->family, options, ui);
    // Done needs both the kDone outcome and no failed file. A partly failed run is not done.
    const bool done = smart.outcome == GomSmartOutcome::kDone && smart.failed.empty();
    // converted is true only when the run is done and --recommended was given; otherwise the JSON
    // reports false.
    const bool converted = done && options.推荐设置;
    if (!context.json) {
      if (done) context.out << (converted ? "done; converted to the new speed mode" : "done") << "\n";
      for (const std::string& file : smart.failed) context.out << "FAILED " << target->root << file << "\n";
    }
    JsonValue result = JsonValue::Object();
    result.members.push_back({"converted", JsonBool(converted)});
    result.members.push_back({"failed", JsonStrings(smart.failed)});
    Report(context, *target, std::move(result), ui.notices);
    // Only failed files set exit code 1. An outcome other than kDone with no failed file leaves
    // the exit code as it was.
    if (!smart.failed.empty()) context.exitCode = 1;
  });
}

}  // namespace

// Reuses an "engine" subcommand already registered, for instance by AddHomeCommands, so either may
// be registered first. Otherwise it creates one that requires exactly one subcommand.
void AddEngineOneClickCommands(CLI::App& app, CliContext& context) {
  const auto found = app.get_subcommands([](CLI::App* sub) { return sub->get_name() == "engine"; });
  CLI::App* engine = found.empty() ? nullptr : found.front();
  if (!engine) {
    engine = app.add_subcommand("engine", "Engine configuration of a server folder");
    engine->require_subcommand(1);
  }
  // One argument object serves the three subcommands. Each callback keeps its own shared_ptr copy,
  // so the object lives as long as the app.
  auto args = std::make_shared<OneClickArgs>();
  AddClean(*engine, context, args);
  AddSpeedLimit(*engine, context, args);
  AddGomSmart(*engine, context, args);
}

}  // namespace qx::cli
