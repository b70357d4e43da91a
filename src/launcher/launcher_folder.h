#pragma once
// Choosing the launcher folder (LauncherDir) of the engine configuration window: an item
// of 引擎_当前登录器, or any folder by browsing.
#include <string>
#include <string_view>

#include "engine/engine_context.h"

namespace qx {

class UiPort;
struct LauncherPages;

inline constexpr std::string_view kChooseLauncherFolderTitle = "请选择登录器目录";

// An item chosen in 引擎_当前登录器: LauncherDir := its text with a trailing backslash.
void ChooseLauncherItem(LauncherPages& page, const std::string& item);

// 引擎_选择登录器目录: the folder chooser titled "请选择登录器目录"; cancelled says the same
// and changes nothing; a folder becomes LauncherDir (with a trailing backslash). The item
// list stays as recognition left it.
void ChooseLauncherFolder(LauncherPages& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
