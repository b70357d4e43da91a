/*
 * Derives launcher fields from a server's zone name. QuickFill reads GameConf/GameName from the
 * selected server folder's Config.ini. QuickFillPage strips the zone marks with WithoutZoneMark
 * and, when anything is left, renames both list addresses and sets the launcher name and client
 * folder.
 */
#include "launcher/quick_fill.h"

#include "common/filesys/path_names.h"
#include "common/profile/profile_file.h"
#include "common/regex/regex_matcher.h"
#include "common/text/text_no_case.h"
#include "common/ui/ui_port.h"
#include "launcher/launcher_page.h"
#include "launcher/launcher_pages.h"

namespace qx {
namespace {

constexpr std::string_view kZoneMarkPattern = "\\d+区|\\d+号|\\d+号区|\\d+号\\-\\d+号区|[一二三四五六七八九十]+区";

}  // namespace

std::string WithoutZoneMark(std::string_view zoneName) {
  RegexMatcher matcher;
  // A name without any mark comes back unchanged; otherwise every match is cut out.
  if (!matcher.Run(kZoneMarkPattern, zoneName, false, false, true)) return std::string(zoneName);
  return matcher.Replace("");
}

std::string RenamedListAddress(std::string_view address, std::string_view name) {
  const std::string stem = FileNameOf(address, false);
  // This is the index after the last slash or backslash; with no separator the whole address is
  // the element.
  const std::size_t elementStart = address.find_last_of("\\/") + 1;  // npos + 1 is 0
  // "http://host" has no path: its last element is the host.
  const std::size_t scheme = address.find("://");
  if (stem.empty() || (scheme != std::string_view::npos && elementStart <= scheme + 3)) return std::string(address);
  return std::string(address.substr(0, elementStart)) + ReplaceAllNoCase(address.substr(elementStart), stem, name);
}

bool QuickFillPage(LauncherPage& page, std::string_view zoneName) {
  const std::string name = WithoutZoneMark(zoneName);
  // A name made only of marks returns false before the page is touched.
  if (name.empty()) return false;
  page.默认列表.text = RenamedListAddress(page.默认列表.text, name);
  page.备用列表.text = RenamedListAddress(page.备用列表.text, name);
  page.登录器名.text = name;
  page.微端目录.text = name + "[微端]";
  return true;
}

void QuickFill(LauncherPages& page, const EngineContext&, UiPort& ui) {
  const std::string& root = page.当前选择目录;
  // With no server folder selected, nothing happens and no notice is shown.
  if (root.empty()) return;
  // An empty GameName, or one that is all zone marks, makes QuickFillPage fail and shows the
  // notice.
  if (!QuickFillPage(page.登录器, ReadItem(root + "Config.ini", "GameConf", "GameName")))
    ui.ShowNotice(std::string(kNoVersionNameNotice));
}

}  // namespace qx
