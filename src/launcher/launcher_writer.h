#pragma once
// Write launcher settings (引擎_登录器_写入登录器配置): the "预设登录器" page turned into
// the launcher folder's files in the storage of the engine family, planned as an ordered
// list of actions and then run.
#include <string>
#include <string_view>

#include "engine/engine_context.h"
#include "launcher/launcher_actions.h"

namespace qx {

class UiPort;
struct LauncherPages;
struct LauncherPage;

inline constexpr std::string_view kChooseLauncherFolderNotice = "请选择登录器目录";
inline constexpr std::string_view kMissingLauncherFolderNotice = "登录器目录不存在：";
inline constexpr std::string_view kMapNoPatchNotice = "遍历重写map失败，获取不到自定义补丁文件夹";
inline constexpr std::string_view kMapNoServerNotice = "遍历重写map失败，没有选择服务端";
inline constexpr std::string_view kClientNoPatchNotice = "修改客户端失败，获取不到自定义补丁文件夹";
inline constexpr std::string_view kDesktopUnmappedNotice = "桌面文件夹不在任何盘符上，SaveFilePath未写入";

struct LauncherWriteInput {
  std::string launcherDir;  // LauncherDir, ending in "\"
  std::string serverRoot;   // ServerRoot, for the map list; may be empty
  int family = 0;           // EngineFamily
  std::string desktop;      // the desktop folder in drive form; empty when no drive holds it
};

// Every action of the family in its fixed order, the notices of the map and client steps,
// or a refusal: no launcher folder ("请选择登录器目录"), a launcher folder that does not
// exist, the 宏图 account, a new GOM record missing or incomplete. Reads the launcher folder's current values where the
// order needs them, writes nothing. Family 3 plans nothing.
LauncherPlan PlanLauncherWrite(const LauncherPage& page, const LauncherWriteInput& input);

// The desktop folder (a host path or drive form) as the launcher stores it: drive form,
// or empty text when no drive holds it.
std::string DesktopInDriveForm(const std::string& desktop);

// The button: plans page.登录器 for page.当前登录器 (with its trailing backslash) and
// page.选择夹, runs the plan, shows its notices, its problems and the files that could not
// be written, and "完成" when there were none; a refusal is shown instead and nothing is
// done.
LauncherWriteReport WriteLauncherConfiguration(LauncherPages& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
