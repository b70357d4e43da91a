#pragma once
// The guards of the home page's destructive operations: no drive roots, no folder that is
// not a server, no launcher folder outside the server being worked on.
#include <string>
#include <string_view>

namespace qx {

class UiPort;

inline constexpr std::string_view kNoServerNotice = "该目录下无M2Server.exe";
inline constexpr std::string_view kChooseRootNotice = "请选择版本目录";
inline constexpr std::string_view kChooseLauncherNotice = "请选择登录器目录";

// "不能对磁盘根目录操作：" + folder.
std::string DriveRootNotice(std::string_view folder);

// serverRoot + "Mir200\M2Server.exe" exists.
bool HoldsServerProgram(const std::string& serverRoot);

// Refuses, with its notice, a drive root and a folder without Mir200\M2Server.exe, the
// folders an operation that deletes or replaces server files must never work on. True
// when refused.
bool RefuseForeignRoot(const std::string& serverRoot, UiPort& ui);

// LauncherDir as an operation on serverRoot may touch it: itself when it lies inside
// serverRoot; empty when it is empty or lies elsewhere (a previous server's folder), in
// which case notice is set to "登录器目录不在版本目录下，未改动：" + launcherDir.
std::string LauncherInsideRoot(const std::string& serverRoot, const std::string& launcherDir, std::string& notice);

// Two notices as one text, one per line; either may be empty.
std::string JoinNotices(std::string first, std::string_view second);

}  // namespace qx
