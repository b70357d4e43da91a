/*
 * Maps preset kinds to their names, judges preset names, and stores presets as profile files in
 * the tool's preset folder. PresetStore builds each path from the folder, the name and a kind
 * suffix, and List, Find and Write all work from that path. SavePresetAsked asks for a name,
 * checks it with CheckPresetName and hands it to Write. OpenPresetToLoad goes through Find and
 * reads the bytes into a PresetValues, whose Text looks items up in the document's own encoding.
 */
#include "engine/preset_store.h"

#include <array>

#include "common/files/file_ops.h"
#include "common/filesys/list_files.h"
#include "common/profile/profile_syntax.h"
#include "common/ui/ui_port.h"
#include "engine/engine_family.h"
#include "tool/tool_folders.h"
#include "tool/tool_values.h"

namespace qx {
namespace {

// One row of the kind table: the kind, the name used in file suffixes, and a word that
// ParsePresetKind also accepts.
struct KindName {
  PresetKind kind;
  std::string_view name, word;
};
constexpr std::array<KindName, 4> kKindNames = {{
    {PresetKind::kEngine, "引擎", "engine"},
    {PresetKind::kLauncher, "登录器", "launcher"},
    {PresetKind::kMicroClient, "微端", "microclient"},
    {PresetKind::kAssistant, "内挂", "assistant"},
}};

// Characters a preset name may not hold: the separators and what Windows refuses in names.
constexpr std::string_view kRefusedCharacters = "\\/:*?\"<>|";

}  // namespace

std::string_view PresetKindName(PresetKind kind) {
  for (const KindName& entry : kKindNames)
    if (entry.kind == kind) return entry.name;
  // Only reached for a value outside the table's four kinds.
  return {};
}

std::optional<PresetKind> ParsePresetKind(std::string_view text) {
  for (const KindName& entry : kKindNames)
    if (text == entry.name || text == entry.word) return entry.kind;
  return std::nullopt;
}

PresetNameCheck CheckPresetName(std::string_view name) {
  // The checks run in this order, so "a..b" is refused for its ".." before any character is
  // scanned.
  if (name.empty()) return PresetNameCheck::kEmpty;
  if (name == kBuiltInPresetName) return PresetNameCheck::kBuiltIn;
  if (name.find("..") != std::string_view::npos) return PresetNameCheck::kUnsafe;
  // The cast keeps bytes of multi-byte characters, which are 0x80 and above, from counting as
  // control characters below 0x20.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || kRefusedCharacters.find(c) != std::string_view::npos)
      return PresetNameCheck::kUnsafe;
  return PresetNameCheck::kOk;
}

std::string PresetValues::Text(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  const profile::ProfileEncoding& encoding = document_.Encoding();
  const std::string_view lookupSection = profile::LookupName(section), lookupKey = profile::LookupName(key);
  // A section or key with no lookup name gives an empty string, not defaultValue.
  if (lookupSection.empty() || lookupKey.empty()) return {};
  const std::optional<std::string> value = document_.Get(encoding.Encode(lookupSection), encoding.Encode(lookupKey));
  return value ? encoding.Decode(*value) : std::string(defaultValue);
}

std::string PresetNameSuggestion(int family) {
  switch (family) {
    case kOldGom:
      return "GOM";
    case kGee:
      return "GEE";
    case kNewGom:
      return "新GOM";
    default:
      return {};
  }
}

std::string PresetStore::Folder() const { return ToolFile(toolDir_, kPresetFolder) + "\\"; }

// For kEngine the suffix is ".引擎预设", so FileOf("GOM") is Folder() + "GOM.引擎预设".
std::string PresetStore::Suffix() const { return "." + std::string(PresetKindName(kind_)) + "预设"; }

std::string PresetStore::FileOf(std::string_view name) const { return Folder() + std::string(name) + Suffix(); }

std::vector<std::string> PresetStore::List() const {
  std::vector<std::string> names;
  const bool builtIn = kind_ != PresetKind::kAssistant;
  if (builtIn) names.emplace_back(kBuiltInPresetName);
  const std::string suffix = Suffix();
  // The suffix holds no letters, so a file that matches "*" + suffix ends in its bytes.
  // ListFiles gives the file system's name order, so the combo box lists the same way
  // every time.
  for (std::string& file : ListFiles(Folder(), "*" + suffix, false, false, false)) {
    // Strips the suffix, so "GOM.引擎预设" becomes "GOM".
    file.resize(file.size() - suffix.size());
    // A file named only by the suffix has no name to list, and a "默认" file would repeat the
    // built-in entry; the assistant kind has no built-in entry, so its "默认" file is listed.
    if (file.empty() || (builtIn && file == kBuiltInPresetName)) continue;
    names.push_back(std::move(file));
  }
  return names;
}

std::optional<std::string> PresetStore::Find(std::string_view name) const {
  const PresetNameCheck check = CheckPresetName(name);
  // The built-in name is accepted here, unlike in Write, so a "默认" file can still be found and
  // loaded.
  if (check != PresetNameCheck::kOk && check != PresetNameCheck::kBuiltIn) return std::nullopt;
  std::string file = FileOf(name);
  if (!FileExists(file)) return std::nullopt;
  return file;
}

bool PresetStore::Write(std::string_view name, const std::vector<ProfileItem>& items) const {
  if (CheckPresetName(name) != PresetNameCheck::kOk) return false;
  MakeFolderPath(Folder());
  return WriteItems(FileOf(name), items);
}

std::optional<std::string> SavePresetAsked(const PresetStore& store, UiPort& ui, const std::string& suggestion,
                                           const std::vector<ProfileItem>& items) {
  const std::optional<std::string> answer = ui.AskText(std::string(kSavePresetPrompt), suggestion);
  if (!answer) return std::nullopt;
  switch (CheckPresetName(*answer)) {
    case PresetNameCheck::kEmpty:
      return std::nullopt;
    case PresetNameCheck::kBuiltIn:
      ui.ShowNotice(std::string(kBuiltInRefusedNotice));
      return std::nullopt;
    case PresetNameCheck::kUnsafe:
      ui.ShowNotice(std::string(kUnsafeNameNotice));
      return std::nullopt;
    case PresetNameCheck::kOk:
      break;
  }
  if (!store.Write(*answer, items)) {
    // The notice ends with the name that failed.
    ui.ShowNotice(std::string(kSaveFailedNotice) + *answer);
    return std::nullopt;
  }
  return answer;
}

std::optional<PresetValues> OpenPresetToLoad(const PresetStore& store, std::string_view name, UiPort& ui) {
  const std::optional<std::string> file = store.Find(name);
  std::string bytes;
  // A missing file and a file that cannot be read give the same notice.
  if (!file || !ReadBytesChecked(*file, bytes)) {
    ui.ShowNotice(std::string(kPresetMissingNotice));
    return std::nullopt;
  }
  return PresetValues(bytes);
}

}  // namespace qx
