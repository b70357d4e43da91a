/*
 * Sets the page's current launcher folder, always with a trailing backslash, from a chosen item or
 * a folder browsed through the UI.
 */
#include "launcher/launcher_folder.h"

#include "common/paths/host_path.h"
#include "common/ui/ui_port.h"
#include "launcher/launcher_pages.h"

namespace qx {

void ChooseLauncherItem(LauncherPages& page, const std::string& item) { page.当前登录器 = WithTrailingBackslash(item); }

void ChooseLauncherFolder(LauncherPages& page, const EngineContext&, UiPort& ui) {
  const std::string title(kChooseLauncherFolderTitle);
  const std::string folder = ui.ChooseFolder(title);
  // An empty result counts as cancelled: the title is shown as a notice and 当前登录器 keeps its value.
  if (folder.empty()) return ui.ShowNotice(title);
  page.当前登录器 = WithTrailingBackslash(folder);
}

}  // namespace qx
