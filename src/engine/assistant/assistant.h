#pragma once
// The "预设内挂" page's operations: the check lists built from the server's !Setup.txt
// and the launcher's Config.ini for the family's tables, written back in one pass per
// file, and kept as presets of kind "内挂".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/profile/profile_file.h"
#include "engine/assistant/assistant_page.h"
#include "engine/engine_context.h"
#include "engine/preset_store.h"

namespace qx {

class UiPort;
struct EnginePage;

inline constexpr std::string_view kAssistantServerFile = "Mir200\\!Setup.txt";
inline constexpr std::string_view kAssistantSection = "Setup";
inline constexpr std::string_view kNoLauncherConfigNotice = "登录器Config.ini不存在，未写入";
// The sections of an assistant preset, one per list.
inline constexpr std::string_view kPresetPagesSection = "内挂页面";
inline constexpr std::string_view kPresetControlSection = "内挂控制";
inline constexpr std::string_view kPresetDefaultsSection = "默认控制";

// An item's stored value: checked when its integer is non-zero ("abc" and "" are 0).
bool IsCheckedValue(std::string_view value);

// Clears the three lists and builds them for the family: for each switch the server
// value (when the server holds it) and the launcher value (when the launcher does), then
// the pages. Families without tables leave the lists empty. An empty serverRoot or
// launcherDir reads as empty values, never from the working folder. The two checks stay.
void BuildAssistantLists(AssistantPage& page, const std::string& serverRoot, const std::string& launcherDir,
                         int family);

// The lists of page.内挂 were built for another family, server or launcher folder (or
// never): rebuilt for the current ones. True when they were rebuilt.
bool RefreshAssistantLists(EnginePage& page);

// The tab dispatch of "预设内挂": the lists built for the current family.
void OpenAssistantTab(EnginePage& page, const EngineContext& context, UiPort& ui);

// The items a write puts into !Setup.txt (the three fixed items, then the pages, then the
// M2 controls) and into the launcher's Config.ini (the launcher defaults), "1"/"0".
std::vector<ProfileItem> AssistantServerItems(const AssistantPage& page);
std::vector<ProfileItem> AssistantLauncherItems(const AssistantPage& page);

struct AssistantWriteResult {
  std::string refusal;              // not empty: nothing was written, this says why
  std::vector<std::string> failed;  // files that could not be written
};

// Writes the page: refused without a ServerRoot ("请选择版本目录"), without a
// LauncherDir ("请选择登录器目录") and when the launcher's Config.ini is missing; else one
// pass over !Setup.txt, then one over the launcher's Config.ini.
AssistantWriteResult WriteAssistantFiles(const AssistantPage& page, const std::string& serverRoot,
                                         const std::string& launcherDir);

// 引擎_内挂_写入内挂配置: lists built for another family or folder are rebuilt first; then
// the write, and "完成", the refusal or the files that could not be written. True when
// everything was written.
bool WriteAssistant(EnginePage& page, const EngineContext& context, UiPort& ui);

// The preset items: each list's labels with "1"/"0", in list order.
std::vector<ProfileItem> AssistantPresetFrom(const AssistantPage& page);
// Every current item takes the check stored under its label in its list's section;
// items the preset lacks are unchecked, entries without an item are ignored.
void ApplyAssistantPreset(AssistantPage& page, const PresetValues& values);

// 引擎_内挂_保存预设 / an item chosen in 引擎_内挂_选择预设.
std::optional<std::string> SaveAssistantPreset(EnginePage& page, const std::string& toolDir, UiPort& ui);
bool LoadAssistantPreset(EnginePage& page, const std::string& toolDir, std::string_view name, UiPort& ui);

}  // namespace qx
