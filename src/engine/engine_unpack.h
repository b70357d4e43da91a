#pragma once
// 解压引擎 and 引擎_解压插件包: the engine package of the family unpacked into the server
// (without its launcher folder) and its launcher folder (the package's 登录器\* flat), and
// the plug-in collection unpacked next to the tool.
#include <optional>
#include <string>
#include <string_view>

#include "engine/home_page.h"
#include "engine/home_task.h"

namespace qx {

class ArchiveTool;
class UiPort;
struct EnginePage;

inline constexpr std::string_view kPackageMissingNotice = "引擎包文件缺失";
inline constexpr std::string_view kPluginCollection = "插件_GOM.zip";
inline constexpr std::string_view kPluginFolder = "插件_GOM";
inline constexpr std::string_view kUnsafePackageNotice = "包名不能含有 \\ / : * ? \" < > | 或 ..";

// The package file name for the family: 老GOM "引擎_GOM.zip"; GEE系 "引擎_LF.zip" (the
// selected LF version instead when there is one), "引擎_GXX.zip" or "引擎_V8.zip" by the
// option; 新GOM "引擎_新GOM.zip"; 996PC none (empty text).
std::string EnginePackageName(int family, GeeEngine option, const std::string& lfVersion);

// "解压失败：" + package, with the archiver's message on the next line when there is one.
std::string UnpackFailureNotice(std::string_view package, const std::string& message);

// The "解压引擎" item: the package must be a plain name of a file in ToolDir
// ("引擎包文件缺失"); a drive root is refused; over a folder that holds
// Mir200\M2Server.exe it asks "是否解压【" + P + "】覆盖【" + ServerRoot + "】". The task
// extracts into ServerRoot with "X -Y" and "-xr!登录器", then, when LauncherDir lies
// inside ServerRoot, into LauncherDir with "E -Y" and "登录器\*". A failed step is
// "解压失败：" + P and stops. nullopt when refused or not confirmed.
std::optional<HomeTask> PrepareUnpackEngine(const EnginePage& page, const std::string& toolDir, ArchiveTool& archives,
                                            UiPort& ui);

// 引擎_解压插件包: ToolDir\插件_GOM.zip into ToolDir\插件_GOM with "X -Y"
// ("插件_GOM.zip文件缺失" when missing). A good extraction is not announced.
std::optional<HomeTask> PrepareUnpackPluginCollection(const std::string& toolDir, ArchiveTool& archives, UiPort& ui);

}  // namespace qx
