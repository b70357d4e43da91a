#pragma once
// The launcher preset kind: 24 items of section 登录器配置 taken from the "预设登录器"
// page (引擎_登录器_选择预设, 引擎_登录器_保存预设). The patch folder, the brand checks and
// the new GOM icon switch are not part of it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/profile/profile_file.h"
#include "engine/preset_store.h"

namespace qx {

class UiPort;
struct LauncherPages;
struct LauncherPage;

inline constexpr std::string_view kLauncherPresetSection = "登录器配置";
inline constexpr std::string_view kLauncherPresetListTip = "工具目录\\登录器备份可以放皮肤图片logo等，会自动加载供选择";
inline constexpr std::string_view kLauncherPresetSaveTip = "一共保存两套预设：GOM和GEE系";

// One item: its key, the control it holds (引擎_登录器_ + control) and the value loading
// uses when the preset lacks it (the passwords' default depends on the family).
struct LauncherPresetItem {
  std::string_view key, control, missingDefault;
};
inline constexpr std::size_t kLauncherPresetItemCount = 24;

// The items in file order.
const std::array<LauncherPresetItem, kLauncherPresetItemCount>& LauncherPresetItems();

// The items of the page in file order; checks as "真"/"假".
std::vector<ProfileItem> LauncherPresetFrom(LauncherPage& page);

// Loads the values into the page in file order; the two passwords only for families 0 to
// 2, missing ones as the family's preset password ("KupT7" for GEE, "RoadToSky"
// otherwise); only "真" checks a box; 多开数量 kept within the box's limits. The controls
// set (full names), in that order.
std::vector<std::string> ApplyLauncherPreset(LauncherPage& page, const PresetValues& values, int family);

// 引擎_登录器_保存预设 / an item chosen in 引擎_登录器_选择预设.
std::optional<std::string> SaveLauncherPreset(LauncherPages& page, const std::string& toolDir, UiPort& ui);
bool LoadLauncherPreset(LauncherPages& page, const std::string& toolDir, std::string_view name, UiPort& ui);

}  // namespace qx
