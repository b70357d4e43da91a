#pragma once
// The "预设登录器" page opened: the launcher settings read, the family's enabling, and the
// combos offering the reusable material of the tool's launcher backup folder.
#include <string>
#include <vector>

#include "engine/engine_context.h"

namespace qx {

class UiPort;
struct LauncherPages;
struct LauncherPage;

// ToolDir + "\登录器备份" ("/" for a host folder).
std::string LauncherBackupFolder(const std::string& toolDir);

// Refills the item lists of the seven combos from the backup folder, in this order:
// 启动文字 (non-empty lines of 启动文字.TXT), 启动背景 (*.BMP, *.PNG, *.JPG), LOGO (*.ICO),
// 皮肤 (*.Skin, *.v8skin, *.gxxskin), 鼠标光标 (*.cur, *.ani), 默认列表 and 备用列表 (lines of
// 默认列表.TXT and 备用列表.TXT). Pattern files come directly from the folder, letter case
// ignored, a row's patterns together sorted by full path (drive form where a drive holds
// them). A line file read is written back as its lines joined by CR LF in GBK; a missing
// one is created empty; one that exists but cannot be read is left alone. The combos'
// texts stay. An empty toolDir offers nothing. Returns the files that could not be
// written back.
std::vector<std::string> FillBackupCombos(LauncherPage& page, const std::string& toolDir);

// The dispatch of the "预设登录器" tab: read the launcher settings, then enable the
// loading text by family and fill the backup combos (a failed write-back says so).
void OpenLauncherTab(LauncherPages& page, const EngineContext& context, UiPort& ui);

// The family chosen while the page is shown: only the enabling follows.
void LauncherFamilyChanged(LauncherPages& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
