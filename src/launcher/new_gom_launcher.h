#pragma once
// The new GOM launcher: its record LoginConfig.DB, the parameter folder the record names
// (登录器参数\<ParamFolderName>\我的登录器\), GameList.txt, its skin and start
// background, and the icon of GameLogin.exe.
#include <optional>
#include <string>
#include <string_view>

namespace qx {

class LauncherPlan;
struct LauncherPage;
struct LauncherWriteInput;

inline constexpr std::string_view kParamFolderNotice =
    "登录器参数文件夹名无效，未写入游戏光标、启动背景和补丁读取规则：";

// The parameter folder inside the launcher folder for a ParamFolderName; nullopt when the
// name is not a plain folder name (empty, separators, "..", a drive prefix, control
// characters), so nothing can land outside the launcher folder.
std::optional<std::string> ParamFolderOf(std::string_view paramFolderName);

// GameList.txt's one line (no line end): with TCP lists the default list's
// host:port:file and a TAB when it splits, then the backup list's when it splits; without,
// default TAB backup TAB "1".
std::string GameListText(const LauncherPage& page);

// The page read from launcherDir's LoginConfig.DB and the cursor from the parameter
// folder's Config.ini; an empty launcherDir reads nothing (the fields' defaults).
void ReadNewGomLauncher(LauncherPage& page, const std::string& launcherDir);

// The record, the cursor, GameList.txt, the skin and background copies, in this order.
// Answers the rule folder of the map and client steps, or nullopt when the parameter
// folder is unusable (noted as a problem; the steps inside it are left out). A record
// that is missing or shorter than its last field refuses the whole write.
std::optional<std::string> PlanNewGom(const LauncherPage& page, const LauncherWriteInput& input, LauncherPlan& plan);

// The icon step, when 修改图标 is checked and the icon file exists.
void PlanNewGomIcon(const LauncherPage& page, LauncherPlan& plan);

}  // namespace qx
