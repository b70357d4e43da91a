#pragma once
// The launcher's pages of the engine configuration window over the window's selection:
// the launcher operations read the chosen server, launcher and family from it.
#include "engine/engine_page.h"
#include "launcher/launcher_page.h"
#include "launcher/server_list/server_list_page.h"

namespace qx {

struct LauncherPages : virtual EngineSelection {
  LauncherPage 登录器;  // the "预设登录器" page (引擎_登录器_…)
  ServerListPage 列表;  // the "生成列表" page (引擎_列表_…)
};

}  // namespace qx
