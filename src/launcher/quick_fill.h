#pragma once
// Quick fill (引擎_登录器_快速填入): the launcher name, client folder and list file names
// taken from the server's zone name.
#include <string>
#include <string_view>

#include "engine/engine_context.h"

namespace qx {

class UiPort;
struct LauncherPages;
struct LauncherPage;

inline constexpr std::string_view kNoVersionNameNotice = "获取不到版本名字";

// The zone name without its zone marks ("12区", "3号", "七区", ...): every match of the
// zone pattern removed.
std::string WithoutZoneMark(std::string_view zoneName);

// The address with the file name of its last path element (without the extension)
// replaced by name wherever it occurs in that element, letter case ignored; host and
// folders stay. An address whose last element has no name stays as it is.
std::string RenamedListAddress(std::string_view address, std::string_view name);

// Fills the page from the zone name: both list addresses renamed, 登录器名 = the name,
// 微端目录 = the name + "[微端]". False, with nothing changed, when the name is empty
// once its zone marks are removed.
bool QuickFillPage(LauncherPage& page, std::string_view zoneName);

// The button: without a ServerRoot nothing happens; the zone name is GameConf/GameName of
// ServerRoot's Config.ini; when there is none (or nothing is left of it) the notice
// "获取不到版本名字" and nothing changes.
void QuickFill(LauncherPages& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
