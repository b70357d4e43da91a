#include "microclient/pak_rewrite.h"

#include "common/paths/host_path.h"
#include "common/regex/regex_matcher.h"
#include "common/text/text_no_case.h"

namespace qx {
std::string RewritePakList(std::string_view list, const std::string& clientFolder, const std::string& patchFolder,
                           bool gom) {
  RegexMatcher packages;
  if (!packages.Run(R"(.*((data|Graphics\\Human|Graphics\\Weapon)\\.*))", list) || packages.MatchCount() == 0)
    return std::string(list);
  const std::string patchPath = WithTrailingBackslash(clientFolder + patchFolder);
  // The path goes in through a stand-in the list does not hold, so a "$1" inside a folder
  // name is never read as a group.
  std::string standIn = "\x01";
  while (list.find(standIn) != std::string_view::npos) standIn += '\x01';
  std::string text = ReplaceAll(packages.Replace(standIn + "$1"), standIn, patchPath);
  if (gom)
    text = ReplaceAllNoCase(text, patchPath + "Data\\NewopUI.Pak|",
                            WithTrailingBackslash(clientFolder) + "Data\\NewopUI.Pak|");
  return text;
}

}  // namespace qx
