/*
 * Turns a guide entry into the paths to open plus notices, without opening anything: absolute
 * paths pass once, relative ones are prefixed by each ticked root, and the robot entry gets the
 * script name read from that root's Robot.txt.
 */
#include "dirs/guide_open.h"

#include "common/filesys/path_names.h"
#include "common/paths/host_path.h"
#include "common/regex/regex_matcher.h"
#include "common/text/text_file.h"

namespace qx {
std::string RobotScriptName(const std::string& root) {
  RegexMatcher matcher;
  // Matches lines not starting with ';': a first run of non-blanks, blanks, then the rest as group
  // 1.
  matcher.Run(R"(^(?!;)\S+\s+(.*))", ReadTextFile(root + "Mir200\\Envir\\Robot.txt"), false, true, true);
  if (matcher.MatchCount() == 0) return std::string(kDefaultRobotScript);
  // Group 1 of the last match is used.
  return matcher.GroupText(matcher.MatchCount(), 1);
}

GuideOpenPlan PlanGuideOpen(const GuideEntry& entry, const std::vector<std::string>& tickedRoots) {
  GuideOpenPlan plan;
  if (entry.path.find(":\\") != std::string::npos) {
    plan.paths.push_back(entry.path);
    return plan;
  }
  if (HasDotDotComponent(entry.path)) {
    plan.notices.push_back(std::string(kGuideParentRefused) + entry.path);
    return plan;
  }
  const std::size_t placeholder = entry.path.find(kRobotPlaceholder);
  const bool robot = entry.name == kRobotEntryName && placeholder != std::string::npos;
  for (const std::string& ticked : tickedRoots) {
    const std::string root = WithTrailingBackslash(ticked);
    std::string path = entry.path;
    if (robot) {
      const std::string script = RobotScriptName(root);
      // Checked before the name becomes part of the path.
      if (!IsPlainFileName(script)) {
        plan.notices.push_back(std::string(kRobotNameRefused) + root + "Mir200\\Envir\\Robot.txt");
        continue;
      }
      path.replace(placeholder, kRobotPlaceholder.size(), script);
    }
    plan.paths.push_back(root + path);
  }
  return plan;
}

}  // namespace qx
