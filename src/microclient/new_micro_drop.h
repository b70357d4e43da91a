#pragma once
// A path dropped on the wizard 新建微端 (拖放对象1): a package list, a Jpk launcher folder,
// or a folder searched for the first launcher folder below it.
#include <string>
#include <string_view>

#include "microclient/new_micro_page.h"

namespace qx {

class UiPort;

inline constexpr std::string_view kDropErrorText = "错误";
inline constexpr std::string_view kNoLauncherText = "该目录下无登录器文件夹，无法配置";

// The first folder below folder (folder first, then sub-folders depth-first in name order)
// holding NewopUI.Pak, letter case ignored, spelled from folder on; empty text when none.
std::string FirstLauncherFolder(const std::string& folder);

// The drop of path (drive form or host path): a missing path says "错误"; a file named
// PAK.* or JPKLIST.* (letter case ignored) becomes PAK, other files are ignored; a folder
// with NewopUI.Jpk and JpkList.txt empties 路径 and takes its JpkList.txt; otherwise the
// first launcher folder L below it ("该目录下无登录器文件夹，无法配置" when none) gives 路径 =
// 快捷方式 of L's Config.ini [Setup], else GameName of the folder's Config.ini [GameConf],
// else the folder's display name, and PAK = the first PAK.TXT below L. False when the
// drop changed nothing.
bool DropOnWizard(NewMicroPage& page, UiPort& ui, const std::string& path);

}  // namespace qx
