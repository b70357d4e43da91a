#pragma once
// The engine preset kind: the port plan and switches of the "预设配置" page as 44 items of
// section 引擎配置, saved under a name and loaded back (引擎_配置_选择预设,
// 引擎_配置_保存预设). Loading changes only the page; the writer puts it into the server.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/profile/profile_file.h"
#include "engine/preset_store.h"

namespace qx {

class UiPort;
struct EnginePage;
struct EngineConfigPage;

inline constexpr std::string_view kEnginePresetSection = "引擎配置";

// One item: its key, the control it holds (引擎_配置_ + control), the value loading uses
// when the preset lacks it, and the control that must be enabled for it to load (empty:
// always loaded).
struct EnginePresetItem {
  std::string_view key, control, missingDefault, onlyWhenEnabled;
};
inline constexpr std::size_t kEnginePresetItemCount = 44;

// The items in file order.
const std::array<EnginePresetItem, kEnginePresetItemCount>& EnginePresetItems();

// The items of the page in file order, whatever is enabled; checks as "真"/"假".
std::vector<ProfileItem> EnginePresetFrom(EngineConfigPage& page);

// Loads the values into the page in the loading order, skipping items whose control is
// disabled; missing items take their defaults; only "真" checks a box. The controls set,
// in that order.
std::vector<std::string_view> ApplyEnginePreset(EngineConfigPage& page, const PresetValues& values);

// The built-in preset "默认" (the content the tool writes to 默认.引擎预设) onto the page.
void ApplyBuiltInEnginePreset(EngineConfigPage& page);

// 引擎_配置_保存预设: asks for a name and saves the page; the name saved, or nullopt.
std::optional<std::string> SaveEnginePreset(EnginePage& page, const std::string& toolDir, UiPort& ui);

// An item chosen in 引擎_配置_选择预设: loads the preset of that name onto the page, or
// shows "配置不存在" and changes nothing. True when it loaded.
bool LoadEnginePreset(EnginePage& page, const std::string& toolDir, std::string_view name, UiPort& ui);

}  // namespace qx
