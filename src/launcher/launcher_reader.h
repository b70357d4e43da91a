#pragma once
// Reading the launcher settings of LauncherDir into the "预设登录器" page: the old GOM and
// GEE launchers keep them in Config.ini, section Setup; the new GOM launcher in its record
// LoginConfig.DB; the 996PC family has none.
#include <string>

#include "engine/engine_context.h"

namespace qx {

class UiPort;
struct LauncherPages;
struct LauncherPage;

// Every item of the family in its fixed order, each with its default (the password boxes
// default to the family's preset); a check is checked when the item's integer is not 0.
// An empty launcherDir gives the defaults without reading any file. Family 2 reads the
// record (ReadNewGomLauncher); family 3 leaves the page as it is.
void ReadLauncherSettings(LauncherPage& page, const std::string& launcherDir, int family);

// 引擎_配置_读取登录器配置: reads page.当前登录器 for page.选择夹.
void ReadLauncherConfiguration(LauncherPages& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
