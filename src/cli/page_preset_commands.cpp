/*
 * Shows and saves presets of the 登录器 and 内挂 kinds through a PresetStore. Show reads the named
 * preset file, applies its values to a fresh page and prints the result as JSON. Save reads a page
 * JSON file, turns the page into preset items and writes them under the name. ReadPreset and Save
 * share the reporting of a missing preset or a failed write. Assistant pages are first built empty
 * for the family, so that loading a preset or reading a page file only checks items that the
 * family's lists contain.
 */
#include "cli/page_preset_commands.h"

#include <ostream>

#include "cli/assistant_page_json.h"
#include "cli/launcher_page_json.h"
#include "common/files/file_ops.h"
#include "common/json/json_writer.h"
#include "engine/assistant/assistant.h"
#include "launcher/launcher_page.h"
#include "launcher/launcher_preset.h"

namespace qx::cli {
namespace {

// The preset's items; nullopt after reporting a missing preset.
std::optional<PresetValues> ReadPreset(CliContext& context, const PresetStore& store, const std::string& name) {
  std::string bytes;
  // A preset that does not exist and one that cannot be read both give the same missing-preset
  // failure.
  const auto file = store.Find(name);
  if (file && ReadBytesChecked(*file, bytes)) return PresetValues(bytes);
  context.Fail(std::string(kPresetMissingNotice) + ": " + name);
  return std::nullopt;
}

void Save(CliContext& context, const PresetStore& store, const std::string& name,
          const std::vector<ProfileItem>& items) {
  // The failure names the store's file for the preset. On success, JSON mode prints nothing.
  if (!store.Write(name, items)) return context.Fail("cannot write " + store.FileOf(name));
  if (!context.json) context.out << "saved " << store.FileOf(name) << "\n";
}

// The family's lists as the page builds them before any file is read: every item unchecked.
AssistantPage EmptyLists(int family) {
  AssistantPage page;
  // Empty inputs give the family's lists with nothing checked; both show and save start from this
  // page.
  BuildAssistantLists(page, {}, {}, family);
  return page;
}

}  // namespace

void ShowLauncherPresetCommand(CliContext& context, const PresetStore& store, const std::string& name, int family) {
  const std::optional<PresetValues> values = ReadPreset(context, store, name);
  if (!values) return;
  LauncherPage page;
  // Only the controls that loading reports are printed, in that order. Each name is dereferenced
  // as a member of the page's JSON, so it must be one of the page's controls.
  const std::vector<std::string> loaded = ApplyLauncherPreset(page, *values, family);
  const JsonValue all = LauncherPageToJson(page);
  JsonValue shown = JsonValue::Object();
  for (const std::string& control : loaded) shown.members.push_back({control, *all.Member(control)});
  context.out << WriteJson(shown) << "\n";
}

void SaveLauncherPresetCommand(CliContext& context, const PresetStore& store, const std::string& name,
                               const std::string& pageFile) {
  LauncherPage page;
  // A non-empty error text is the failure. The page is not saved in that case.
  if (const std::string error = ReadLauncherPageFile(pageFile, page); !error.empty()) return context.Fail(error);
  Save(context, store, name, LauncherPresetFrom(page));
}

void ShowAssistantPresetCommand(CliContext& context, const PresetStore& store, const std::string& name, int family) {
  const std::optional<PresetValues> values = ReadPreset(context, store, name);
  if (!values) return;
  AssistantPage page = EmptyLists(family);
  // The preset is applied on top of the empty lists, and all three lists are printed, not only the
  // items it checked.
  ApplyAssistantPreset(page, *values);
  context.out << WriteJson(AssistantListsToJson(page)) << "\n";
}

void SaveAssistantPresetCommand(CliContext& context, const PresetStore& store, const std::string& name,
                                const std::string& pageFile, int family) {
  // Built for the family before the file is read, so the file's checks land on that family's
  // items.
  AssistantPage page = EmptyLists(family);
  if (const std::string error = ReadAssistantPageFile(pageFile, page); !error.empty()) return context.Fail(error);
  Save(context, store, name, AssistantPresetFrom(page));
}

}  // namespace qx::cli
