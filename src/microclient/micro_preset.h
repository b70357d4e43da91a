#pragma once
// The micro-client preset kind "微端": client folder, the three ports and the password of
// the panel, saved under a name and loaded back (微端配置_选择预设, 微端配置_保存预设).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/profile/profile_file.h"
#include "engine/preset_store.h"
#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

namespace qx {

class UiPort;

inline constexpr std::string_view kMicroPresetSection = "微端配置";

// GBK bytes of 默认.微端预设: "[微端配置]" and the client folder and the three ports, each
// line ending in CR LF, no password (84 bytes).
std::string BuiltInMicroClientPreset();

// Writes 默认.微端预设 into ToolDir\预设配置\ (the folder made first), overwriting edits.
bool WriteBuiltInMicroClientPreset(const std::string& toolDir);

// The five items of the panel: 客户端文件夹, 服务器端口, 微端端口, 列表端口, 默认密码.
std::vector<ProfileItem> MicroPresetFrom(const MicroConfigPanel& panel);

// Loads the preset's values into the panel for the kind it shows: the client folder and
// ports (defaults "D:\16周年\", 9100, 8100, 8000); the password (the kind's default item:
// GOM 1, GEE 2, 996 3, HEG 7; LEG and BLUE empty) and the gate text (GOM and GEE their
// list header, the others empty). For 未知 or no kind the password and gate text stay.
// The IP, patch folder and layout are never touched.
void ApplyMicroPreset(MicroConfigPanel& panel, const PresetValues& values);

// 微端配置_选择预设 drops down: "默认" first, then the names of the other 微端 presets.
void ListMicroPresets(MicroPage& page, const MicroContext& context, UiPort& ui);

// 微端配置_选择预设, an item chosen: loads it; a missing preset gets the message box
// "配置不存在" and nothing changes. True when it loaded.
bool LoadMicroPreset(MicroPage& page, const MicroContext& context, UiPort& ui, std::string_view name);

// 微端配置_保存预设: only with a kind shown; asks for the name (suggested: the kind) and
// saves the five items. The name saved, or nullopt.
std::optional<std::string> SaveMicroPreset(MicroPage& page, const MicroContext& context, UiPort& ui);

}  // namespace qx
