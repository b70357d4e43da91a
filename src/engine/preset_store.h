#pragma once
// Named preset files of every kind ("引擎", "登录器", "微端", "内挂") in ToolDir\预设配置\:
// one profile file per preset, named preset name + "." + kind + "预设". The kinds differ only
// in their items; listing, the save dialog, the built-in name and loading are shared here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/profile/profile_document.h"
#include "common/profile/profile_file.h"

namespace qx {

class UiPort;

enum class PresetKind { kEngine, kLauncher, kMicroClient, kAssistant };

// "引擎", "登录器", "微端", "内挂".
std::string_view PresetKindName(PresetKind kind);
// A kind by its name or its English word (engine, launcher, microclient, assistant).
std::optional<PresetKind> ParsePresetKind(std::string_view text);

inline constexpr std::string_view kBuiltInPresetName = "默认";
inline constexpr std::string_view kSavePresetPrompt = "是否保存预设？\r\n输入保存的名称";
inline constexpr std::string_view kBuiltInRefusedNotice = "默认为内置预设，请换个名字";
inline constexpr std::string_view kPresetMissingNotice = "配置不存在";
inline constexpr std::string_view kUnsafeNameNotice = "预设名称不能含有 \\ / : * ? \" < > | 或 ..";
inline constexpr std::string_view kSaveFailedNotice = "预设保存失败：";

// Checks are stored as "真" / "假"; only "真" reads as checked.
inline std::string CheckText(bool checked) { return checked ? "真" : "假"; }
inline bool IsCheckedText(std::string_view text) { return text == "真"; }

enum class PresetNameCheck { kOk, kEmpty, kBuiltIn, kUnsafe };

// What a name typed for saving is: empty, the built-in "默认", one that would not name a
// file directly in the preset folder (separators, "..", characters no Windows file name
// holds, control characters), or fine.
PresetNameCheck CheckPresetName(std::string_view name);

// The items of one preset, read once from the file's bytes (GBK, or UTF-8 with a
// byte-order mark) with the lookup rules of ReadItem.
class PresetValues {
 public:
  explicit PresetValues(std::string_view bytes) : document_(bytes) {}
  // The item's value, or defaultValue when the preset lacks it.
  std::string Text(std::string_view section, std::string_view key, std::string_view defaultValue) const;

 private:
  ProfileDocument document_;
};

// The name the save dialogs of the engine, launcher and assistant kinds offer: the
// family's short name "GOM", "GEE", "新GOM", or empty for 996PC.
std::string PresetNameSuggestion(int family);

class PresetStore {
 public:
  PresetStore(std::string toolDir, PresetKind kind) : toolDir_(std::move(toolDir)), kind_(kind) {}

  PresetKind Kind() const { return kind_; }
  // ToolDir + "\预设配置\".
  std::string Folder() const;
  // The preset's file: Folder() + name + "." + kind + "预设".
  std::string FileOf(std::string_view name) const;

  // The combo box's items: "默认" first (not for the assistant kind, which has no built-in
  // preset), then the names of the kind's files directly in the folder in the order the
  // file system lists them, "默认" left out there.
  std::vector<std::string> List() const;

  // The preset's file when the name is safe and the file exists.
  std::optional<std::string> Find(std::string_view name) const;

  // Writes the items into the preset's file in one pass (an existing preset is updated in
  // place, other lines kept), making the folder first. Refuses names that CheckPresetName
  // does not accept. False when nothing was written.
  bool Write(std::string_view name, const std::vector<ProfileItem>& items) const;

 private:
  std::string Suffix() const;

  std::string toolDir_;
  PresetKind kind_;
};

// The save button of every kind: the input dialog prefilled with suggestion; "默认" is
// refused with "默认为内置预设，请换个名字", an unsafe name with its own notice, an empty
// answer or cancel does nothing; otherwise the items are written (a failed write says so).
// The name saved, or nullopt.
std::optional<std::string> SavePresetAsked(const PresetStore& store, UiPort& ui, const std::string& suggestion,
                                           const std::vector<ProfileItem>& items);

// Choosing a preset of every kind: its items, or nullopt after the notice "配置不存在".
std::optional<PresetValues> OpenPresetToLoad(const PresetStore& store, std::string_view name, UiPort& ui);

}  // namespace qx
