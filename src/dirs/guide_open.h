#pragma once
// Opening a guide entry: an absolute path once; a relative one in every ticked
// installation, with the robot script's name put in for "【机器人】".
#include <string>
#include <string_view>
#include <vector>

#include "dirs/guide_file.h"

namespace qx {

inline constexpr std::string_view kRobotPlaceholder = "【机器人】";
inline constexpr std::string_view kRobotEntryName = "机器人配置";
inline constexpr std::string_view kDefaultRobotScript = "AutoRunRobot";
inline constexpr std::string_view kRobotNameRefused = "Robot.txt中的脚本名不是文件名，已跳过：";
inline constexpr std::string_view kGuideParentRefused = "引导路径不能含有“..”：";
// Between installations, so the desktop keeps up with the programs it starts.
inline constexpr int kGuideOpenPauseMs = 50;

// The text after the first word and its blanks on the last line of the installation's
// Mir200\Envir\Robot.txt that does not begin with ";" ("AutoRunRobot" when the file is
// missing or has no such line). root ends in "\".
std::string RobotScriptName(const std::string& root);

struct GuideOpenPlan {
  std::vector<std::string> paths;    // to open, in order
  std::vector<std::string> notices;  // installations skipped, paths refused
};

// What opening the entry opens: a path holding ":\" once; otherwise root + path for every
// ticked installation root, top to bottom. A relative path with a ".." component is
// refused; an installation whose robot script name is no plain file name is skipped.
GuideOpenPlan PlanGuideOpen(const GuideEntry& entry, const std::vector<std::string>& tickedRoots);

}  // namespace qx
