#pragma once
// Choosing the ServerRoot (browse, server list, drop) and recognising what was chosen.
#include <string>
#include <string_view>

#include "engine/engine_context.h"

namespace qx {

class UiPort;
struct EnginePage;
struct EngineSelection;

// Window created: fills the server list 引擎配置目录列表 from the context's drives.
void ScanServerList(EnginePage& page, const EngineContext& context, UiPort& ui);

// 引擎_选择版本目录: the folder chooser; cancelled says "请选择版本目录" and changes
// nothing, a folder becomes the ServerRoot and is recognised.
void ChooseVersionFolder(EnginePage& page, const EngineContext& context, UiPort& ui);

// A server item of the list clicked: its folder becomes the ServerRoot, recognised.
void SelectServerItem(EnginePage& page, const EngineContext& context, UiPort& ui, const std::string& folder);

// A path dropped on the window: only an existing folder becomes the ServerRoot; files and
// missing paths are ignored. False when the drop was ignored.
bool DropServerFolder(EnginePage& page, const EngineContext& context, UiPort& ui, const std::string& path);

// After every choice: back to the "首页" tab; without Mir200\M2Server.exe the notice
// "该目录下无M2Server.exe" and the family stays, else the family is detected; the launcher
// folders replace the launcher list when there are any; then the home page refreshes.
void Recognise(EnginePage& page, const EngineContext& context, UiPort& ui);

// The "预设配置" tab opened: family-dependent enabling, Set version paths, then Read
// version information.
void OpenPresetConfigTab(EnginePage& page, const EngineContext& context, UiPort& ui);

// A folder as the tool holds it: a host path inside a mapped drive in drive form
// ("/srv/mir/a" -> "D:\a"), anything else as given.
std::string ServerFolderText(std::string_view path);

// LauncherDir as every page uses it: 当前登录器 with a trailing "\" (a folder typed
// without one still names the folder); empty stays empty.
std::string LauncherDirOf(const EngineSelection& page);

}  // namespace qx
