/*
 * Builds, writes and keeps as presets the assistant check lists of an AssistantPage.
 * BuildAssistantLists checks the family's switch table against the server's !Setup.txt and the
 * launcher's Config.ini, and records what it was built for. RefreshAssistantLists uses that record
 * to skip a rebuild while the family and both folders stay the same. Writes turn the lists into
 * ProfileItems keyed by each item's key. Presets store the same checks keyed by label, in one
 * section per list.
 */
#include "engine/assistant/assistant.h"

#include "common/files/file_ops.h"
#include "common/ui/number_text.h"
#include "common/ui/ui_port.h"
#include "engine/assistant/assistant_tables.h"
#include "engine/engine_page.h"
#include "engine/home_guards.h"
#include "engine/version_paths.h"
#include "engine/server_root.h"

namespace qx {
namespace {

std::string ServerFile(const std::string& serverRoot) { return serverRoot + std::string(kAssistantServerFile); }
std::string LauncherFile(const std::string& launcherDir) { return launcherDir + "Config.ini"; }

// The file's items, read once; an empty folder (no ServerRoot or LauncherDir) reads as an
// empty file rather than a file of the working folder.
PresetValues ValuesIn(const std::string& folder, const std::string& file) {
  return PresetValues(folder.empty() ? std::string() : ReadBytes(file));
}

AssistantItem Item(const std::string& label, const std::string& key, const PresetValues& values) {
  // Lists are read by key with an empty default, so a switch the file lacks starts unchecked.
  return {label, key, IsCheckedValue(values.Text(kAssistantSection, key, ""))};
}

std::string FlagText(bool checked) { return checked ? "1" : "0"; }

void AddItems(std::vector<ProfileItem>& items, std::string_view section, const std::vector<AssistantItem>& list,
              bool byLabel) {
  for (const AssistantItem& item : list)
    items.push_back({std::string(section), byLabel ? item.label : item.key, FlagText(item.checked)});
}

void ApplySection(std::vector<AssistantItem>& list, const PresetValues& values, std::string_view section) {
  // Looked up by label in the list's own section, so a check saved under one family applies to any
  // item with the same label.
  for (AssistantItem& item : list) item.checked = IsCheckedValue(values.Text(section, item.label, "0"));
}

}  // namespace

// Examples: "1" and "2" are checked, "0" is not.
bool IsCheckedValue(std::string_view value) { return ParseLeadingInt(value) != 0; }

void BuildAssistantLists(AssistantPage& page, const std::string& serverRoot, const std::string& launcherDir,
                         int family) {
  page.内挂控制.clear();
  page.默认内挂.clear();
  page.内挂页面.clear();
  // The built fields are set before the early return, so a family without tables also counts as
  // built, and RefreshAssistantLists does not rebuild it on every call.
  page.builtFamily = family;
  page.builtRoot = serverRoot;
  page.builtLauncher = launcherDir;
  const std::vector<AssistantSwitch>& switches = AssistantSwitches(family);
  if (switches.empty()) return;
  const PresetValues server = ValuesIn(serverRoot, ServerFile(serverRoot));
  const PresetValues launcher = ValuesIn(launcherDir, LauncherFile(launcherDir));
  // A table row can add an item to neither list, one or both: old GOM's 免助跑 has no launcherKey, so
  // only 内挂控制 gets it.
  for (const AssistantSwitch& row : switches) {
    if (!row.serverKey.empty()) page.内挂控制.push_back(Item(row.label, row.serverKey, server));
    if (!row.launcherKey.empty()) page.默认内挂.push_back(Item(row.label, row.launcherKey, launcher));
  }
  for (const AssistantTab& tab : AssistantTabs(family)) page.内挂页面.push_back(Item(tab.label, tab.key, server));
}

bool RefreshAssistantLists(EnginePage& page) {
  AssistantPage& assistant = page.内挂;
  // All three recorded values must match; until the first build, builtFamily is -1.
  if (assistant.builtFamily == page.选择夹 && assistant.builtRoot == page.当前选择目录 &&
      assistant.builtLauncher == LauncherDirOf(page))
    return false;
  BuildAssistantLists(assistant, page.当前选择目录, LauncherDirOf(page), page.选择夹);
  return true;
}

void OpenAssistantTab(EnginePage& page, const EngineContext&, UiPort&) {
  // Unlike RefreshAssistantLists, this rebuilds every time, so checks not yet written are replaced
  // by the files' values.
  BuildAssistantLists(page.内挂, page.当前选择目录, LauncherDirOf(page), page.选择夹);
}

std::vector<ProfileItem> AssistantServerItems(const AssistantPage& page) {
  const std::string section(kAssistantSection);
  // 允许内挂 is written under both StartGameAuxiliary and CanOpenGameConfigDlg, so those two keys
  // always get the same value.
  std::vector<ProfileItem> items = {{section, "StartGameAuxiliary", FlagText(page.允许内挂.checked)},
                                    {section, "CanOpenGameConfigDlg", FlagText(page.允许内挂.checked)},
                                    {section, "PlugIn", FlagText(page.仿及时雨.checked)}};
  AddItems(items, section, page.内挂页面, false);
  AddItems(items, section, page.内挂控制, false);
  return items;
}

std::vector<ProfileItem> AssistantLauncherItems(const AssistantPage& page) {
  std::vector<ProfileItem> items;
  AddItems(items, kAssistantSection, page.默认内挂, false);
  return items;
}

AssistantWriteResult WriteAssistantFiles(const AssistantPage& page, const std::string& serverRoot,
                                         const std::string& launcherDir) {
  AssistantWriteResult result;
  if (serverRoot.empty()) return {std::string(kChooseRootNotice), {}};
  if (launcherDir.empty()) return {std::string(kChooseLauncherNotice), {}};
  const std::string launcherFile = LauncherFile(launcherDir);
  // Only the launcher file is checked for existence; no such check guards !Setup.txt.
  if (!FileExists(launcherFile)) return {std::string(kNoLauncherConfigNotice), {}};
  const std::string serverFile = ServerFile(serverRoot);
  NoteWriteFailure(result.failed, WriteItems(serverFile, AssistantServerItems(page)), serverFile);
  const std::vector<ProfileItem> launcherItems = AssistantLauncherItems(page);
  // An empty 默认内挂, as for a family without tables, leaves Config.ini untouched.
  if (!launcherItems.empty())
    NoteWriteFailure(result.failed, WriteItems(launcherFile, launcherItems), launcherFile);
  return result;
}

bool WriteAssistant(EnginePage& page, const EngineContext&, UiPort& ui) {
  // Because the lists are rebuilt first, checks made while another folder or family was selected
  // are replaced by the files' current values and are never written under the new folder.
  RefreshAssistantLists(page);
  const AssistantWriteResult result = WriteAssistantFiles(page.内挂, page.当前选择目录, LauncherDirOf(page));
  if (!result.refusal.empty()) {
    ui.ShowNotice(result.refusal);
    return false;
  }
  ui.ShowNotice(result.failed.empty() ? "完成" : WriteFailureNotice(result.failed));
  return result.failed.empty();
}

std::vector<ProfileItem> AssistantPresetFrom(const AssistantPage& page) {
  std::vector<ProfileItem> items;
  AddItems(items, kPresetPagesSection, page.内挂页面, true);
  AddItems(items, kPresetControlSection, page.内挂控制, true);
  AddItems(items, kPresetDefaultsSection, page.默认内挂, true);
  return items;
}

void ApplyAssistantPreset(AssistantPage& page, const PresetValues& values) {
  ApplySection(page.内挂页面, values, kPresetPagesSection);
  ApplySection(page.内挂控制, values, kPresetControlSection);
  ApplySection(page.默认内挂, values, kPresetDefaultsSection);
}

std::optional<std::string> SaveAssistantPreset(EnginePage& page, const std::string& toolDir, UiPort& ui) {
  return SavePresetAsked(PresetStore(toolDir, PresetKind::kAssistant), ui, PresetNameSuggestion(page.选择夹),
                         AssistantPresetFrom(page.内挂));
}

bool LoadAssistantPreset(EnginePage& page, const std::string& toolDir, std::string_view name, UiPort& ui) {
  const std::optional<PresetValues> values = OpenPresetToLoad(PresetStore(toolDir, PresetKind::kAssistant), name, ui);
  // Nothing changes when OpenPresetToLoad gives no values; the return value tells the caller
  // whether checks were replaced.
  if (values) ApplyAssistantPreset(page.内挂, *values);
  return values.has_value();
}

}  // namespace qx
