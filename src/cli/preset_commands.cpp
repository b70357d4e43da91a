// qx preset list|show|save: the named presets of the tool folder, as the preset combo
// boxes and save buttons of the windows see them.
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/cli.h"
#include "cli/command_support.h"
#include "cli/engine_page_json.h"
#include "cli/micro_preset_commands.h"
#include "cli/page_preset_commands.h"
#include "common/files/file_ops.h"
#include "common/json/json_writer.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/engine_preset.h"
#include "engine/page_controls.h"
#include "engine/preset_store.h"
#include "microclient/micro_preset.h"
#include "tool/tool_folders.h"

namespace qx::cli {
namespace {

struct PresetArgs {
  // One instance is shared by list, show and save; only the running subcommand fills it.
  std::string kind, name, pageFile, family, microKind;
};

// The store of KIND in the tool folder, prepared as the engine configuration window
// prepares it when it opens (the built-in presets rewritten); nullopt after reporting.
std::optional<PresetStore> OpenStore(CliContext& context, const std::string& kindText) {
  // An unknown KIND fails with exit code 2, the usage-error code used throughout this file.
  const std::optional<PresetKind> kind = ParsePresetKind(kindText);
  if (!kind) {
    context.Fail("KIND is one of 引擎, 登录器, 微端, 内挂 (engine, launcher, microclient, assistant); got " + kindText,
                 2);
    return std::nullopt;
  }
  const std::string toolDir = ToolDir();
  // The tool folders and the built-in micro-client preset are written each time a store opens, so
  // even a fresh tool folder lists the built-in preset.
  PrepareToolFolders(toolDir);
  WriteBuiltInMicroClientPreset(toolDir);
  return PresetStore(toolDir, *kind);
}

// --family of the kinds whose items depend on it: 引擎 (default: none, -1), 登录器
// (default 0) and 内挂 (required). -2 after reporting.
int KindFamily(CliContext& context, const PresetStore& store, const std::string& text) {
  // Returns -2 after reporting, -1 for no family, or a family of 0 or more. 内挂 requires one; with
  // no --family, 登录器 uses 0 and the other kinds use -1.
  if (text.empty() && store.Kind() == PresetKind::kAssistant) {
    context.Fail("内挂 presets need --family: the family's lists decide which items there are", 2);
    return -2;
  }
  if (text.empty()) return store.Kind() == PresetKind::kLauncher ? 0 : -1;
  const int family = ParseFamily(text);
  if (family < 0) context.Fail("--family takes 0 to 3 or 老GOM, GEE系, 新GOM, 996PC; got " + text, 2);
  // Any negative parse result is reported and mapped to -2, so callers test only for -2.
  return family < 0 ? -2 : family;
}

bool CheckNameToSave(CliContext& context, const std::string& name) {
  switch (CheckPresetName(name)) {
    case PresetNameCheck::kOk:
      return true;
    case PresetNameCheck::kEmpty:
      context.Fail("NAME is empty", 2);
      return false;
    case PresetNameCheck::kBuiltIn:
      context.Fail(std::string(kBuiltInRefusedNotice), 2);
      return false;
    case PresetNameCheck::kUnsafe:
      context.Fail(std::string(kUnsafeNameNotice), 2);
      return false;
  }
  // Reached only for a check value outside the listed cases; it is treated as a refusal.
  return false;
}

void AddList(CLI::App& preset, CliContext& context, std::shared_ptr<PresetArgs> args) {
  auto* list = preset.add_subcommand("list", "List the presets of KIND as the preset combo box does");
  list->add_option("KIND", args->kind, "引擎, 登录器, 微端 or 内挂 (or engine, launcher, microclient, assistant)")
      ->required();
  list->callback([&context, args] {
    const auto store = OpenStore(context, args->kind);
    if (!store) return;
    const std::vector<std::string> names = store->List();
    PrintNames(context, names);
  });
}

void AddShow(CLI::App& preset, CliContext& context, std::shared_ptr<PresetArgs> args) {
  auto* show = preset.add_subcommand("show", "Print as JSON the page values loading the preset sets");
  show->add_option("KIND", args->kind)->required();
  show->add_option("NAME", args->name)->required();
  show->add_option("--family", args->family,
                   "Engine family: 引擎 boxes it disables are not loaded (default: none); 登录器 passwords "
                   "(default 0); 内挂 lists (required)");
  show->add_option("--kind", args->microKind, "微端: the micro-client kind whose password and gate text load");
  show->callback([&context, args] {
    const auto store = OpenStore(context, args->kind);
    if (!store) return;
    // 微端 is handled before the family is looked at, and --kind is used only here.
    if (store->Kind() == PresetKind::kMicroClient)
      return ShowMicroPresetCommand(context, *store, args->name, args->microKind);
    const int family = KindFamily(context, *store, args->family);
    // Only -2 is below -1, so this returns only after KindFamily has reported.
    if (family < -1) return;
    if (store->Kind() == PresetKind::kLauncher) return ShowLauncherPresetCommand(context, *store, args->name, family);
    if (store->Kind() == PresetKind::kAssistant) return ShowAssistantPresetCommand(context, *store, args->name, family);
    EngineConfigPage page;
    // The family's enabling is applied before the preset, so boxes the family disables are not
    // loaded. With -1, the page keeps its default enabling.
    if (family >= 0) ApplyFamilyEnabling(page, family);
    std::string bytes;
    const auto file = store->Find(args->name);
    if (!file || !ReadBytesChecked(*file, bytes))
      return context.Fail(std::string(kPresetMissingNotice) + ": " + args->name);
    // Loading reports control names without the prefix. Adding kConfigPrefix gives the member
    // names used in the page's JSON.
    const std::vector<std::string_view> loaded = ApplyEnginePreset(page, PresetValues(bytes));
    const JsonValue all = PageToJson(page);
    JsonValue values = JsonValue::Object();
    for (const std::string_view control : loaded) {
      const std::string name = kConfigPrefix + std::string(control);
      values.members.emplace_back(name, *all.Member(name));
    }
    context.out << WriteJson(values) << "\n";
  });
}

void AddSave(CLI::App& preset, CliContext& context, std::shared_ptr<PresetArgs> args) {
  auto* save = preset.add_subcommand("save", "Save a page as the preset NAME (overwrites a preset of that name)");
  save->add_option("KIND", args->kind)->required();
  save->add_option("NAME", args->name)->required();
  save->add_option("--page", args->pageFile, "Page JSON: control names to texts, checks true/false")->required();
  save->add_option("--family", args->family, "内挂: the engine family whose lists the page sets (required)");
  save->callback([&context, args] {
    const auto store = OpenStore(context, args->kind);
    // The name is checked before the kinds are dispatched, so every kind refuses an empty,
    // built-in or unsafe name. Show does no such check.
    if (!store || !CheckNameToSave(context, args->name)) return;
    switch (store->Kind()) {
      case PresetKind::kMicroClient:
        return SaveMicroPresetCommand(context, *store, args->name, args->pageFile);
      case PresetKind::kLauncher:
        return SaveLauncherPresetCommand(context, *store, args->name, args->pageFile);
      case PresetKind::kAssistant:
        // -1 cannot occur here because an empty --family fails for 内挂, so the test only skips the
        // save after an error was reported.
        if (const int family = KindFamily(context, *store, args->family); family >= 0)
          SaveAssistantPresetCommand(context, *store, args->name, args->pageFile, family);
        return;
      case PresetKind::kEngine:
        // 引擎 leaves the switch and is saved by the code below it.
        break;
    }
    EngineConfigPage page;
    // Same reporting as Save in the page preset commands: the read error, or the file that could
    // not be written.
    if (const std::string error = ReadPageFile(args->pageFile, page); !error.empty()) return context.Fail(error);
    if (!store->Write(args->name, EnginePresetFrom(page)))
      return context.Fail("cannot write " + store->FileOf(args->name));
    if (!context.json) context.out << "saved " << store->FileOf(args->name) << "\n";
  });
}

}  // namespace

void AddPresetCommands(CLI::App& app, CliContext& context) {
  auto* preset = app.add_subcommand("preset", "Named presets in the tool folder (预设配置)");
  // `preset` alone is a usage error, and one PresetArgs backs all three subcommands.
  preset->require_subcommand(1);
  auto args = std::make_shared<PresetArgs>();
  AddList(*preset, context, args);
  AddShow(*preset, context, args);
  AddSave(*preset, context, args);
}

}  // namespace qx::cli
