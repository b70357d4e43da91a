#pragma once
// The whole engine configuration window as plain data: the engine's pages and the
// launcher's pages over their one selection.
#include "engine/engine_page.h"
#include "launcher/launcher_pages.h"

namespace qx {

struct EngineWindowPage : EnginePage, LauncherPages {};

}  // namespace qx
