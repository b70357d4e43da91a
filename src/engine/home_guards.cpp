/*
 * Small checks and notice texts shared by the home page operations. RefuseForeignRoot tests for a
 * drive root before the server program, so a drive root gets the drive-root notice even when it
 * holds a server.
 */
#include "engine/home_guards.h"

#include "common/files/file_ops.h"
#include "common/paths/folder_relation.h"
#include "common/ui/ui_port.h"

namespace qx {

std::string DriveRootNotice(std::string_view folder) { return "不能对磁盘根目录操作：" + std::string(folder); }

bool HoldsServerProgram(const std::string& serverRoot) {
  // serverRoot is expected to end in "\"; the program path is appended to it directly.
  return !serverRoot.empty() && FileExists(serverRoot + "Mir200\\M2Server.exe");
}

bool RefuseForeignRoot(const std::string& serverRoot, UiPort& ui) {
  if (IsDriveRoot(serverRoot)) {
    ui.ShowNotice(DriveRootNotice(serverRoot));
    return true;
  }
  if (!HoldsServerProgram(serverRoot)) {
    ui.ShowNotice(std::string(kNoServerNotice));
    return true;
  }
  return false;
}

std::string LauncherInsideRoot(const std::string& serverRoot, const std::string& launcherDir, std::string& notice) {
  // Cleared first so that a reused string never carries a previous call's message.
  notice.clear();
  if (launcherDir.empty()) return {};
  if (IsInsideFolder(launcherDir, serverRoot)) return launcherDir;
  notice = "登录器目录不在版本目录下，未改动：" + launcherDir;
  return {};
}

std::string JoinNotices(std::string first, std::string_view second) {
  // The separator goes in only when both parts have text, so "完成" joined with an empty notice
  // stays "完成".
  if (!first.empty() && !second.empty()) first += "\r\n";
  first += second;
  return first;
}

}  // namespace qx
