#pragma once
// The new GOM launcher's icon: GameLogin.exe backed up once as GameLogin.BF.exe, then its
// group MAINICON replaced by the images of an icon file.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

inline constexpr std::string_view kLauncherExecutable = "GameLogin.exe";
inline constexpr std::string_view kLauncherBackup = "GameLogin.BF.exe";
inline constexpr std::string_view kNotAnIconNotice = "不是有效的图标文件：";
inline constexpr std::string_view kNotAnExecutableNotice = "不是有效的程序文件，图标未修改：";
inline constexpr std::string_view kNoResourceRoomNotice = "程序文件的区段之后没有放图标的位置，图标未修改：";

struct LauncherIconResult {
  std::vector<std::string> written;   // files of the folder written (the backup, the executable)
  std::vector<std::string> failed;    // files of the folder that could not be written
  std::vector<std::string> problems;  // an icon or executable that was refused, named
};

// In folder (ending in a separator): checks the icon file, builds the new executable in
// memory, copies GameLogin.exe to GameLogin.BF.exe when that does not exist yet (a failed
// backup stops here), then replaces GameLogin.exe in one step. Any failure leaves
// GameLogin.exe as it was.
LauncherIconResult ReplaceLauncherIcon(const std::string& folder, const std::string& iconFile);

}  // namespace qx
