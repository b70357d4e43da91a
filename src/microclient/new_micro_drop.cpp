/*
 * Handles a path dropped on the new-client wizard. It fills the package list, and sometimes the
 * folder name, from a dropped file, a Jpk launcher folder, or the first folder below the drop
 * holding NewopUI.Pak.
 */
#include "microclient/new_micro_drop.h"

#include "common/files/file_ops.h"
#include "common/filesys/first_file_below.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/path_names.h"
#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "common/ui/ui_port.h"

namespace qx {

std::string FirstLauncherFolder(const std::string& folder) {
  const std::string hit = FirstFileBelow(folder, "NewopUI.Pak");
  if (hit.empty()) return {};
  std::string parent = ParentFolderOf(hit);
  // A root parent such as "/" or "D:\" keeps its separator, because removing it would change which
  // folder is meant.
  const bool root = parent == "/" || (parent.size() == 3 && parent[1] == ':');
  if (!root) parent.pop_back();  // ParentFolderOf ends in a separator
  return parent;
}

bool DropOnWizard(NewMicroPage& page, UiPort& ui, const std::string& path) {
  if (!IsFolder(path)) {
    if (!FileExists(path)) {
      ui.MessageBox(std::string(kDropErrorText), std::string(kWizardTitle));
      return false;
    }
    const std::string name = FileNameOf(path, false);
    // Compares the name without its extension, so "pak.txt" and "JpkList.TXT" are accepted.
    if (!EqualsNoCaseUtf8(name, "PAK") && !EqualsNoCaseUtf8(name, "JPKLIST")) return false;
    page.PAK = path;
    return true;
  }
  // This check comes before the search, so a Jpk launcher folder is used directly and the folder
  // name is left for the date.
  if (FileExists(JoinPath(path, "NewopUI.Jpk")) && FileExists(JoinPath(path, "JpkList.txt"))) {
    page.路径.clear();
    page.PAK = JoinPath(path, "JpkList.txt");
    return true;
  }
  const std::string launcher = FirstLauncherFolder(path);
  if (launcher.empty()) {
    ui.MessageBox(std::string(kNoLauncherText), std::string(kWizardTitle));
    return false;
  }
  // GameName falls back to the folder's display name. Both then serve as the fallback for 快捷方式.
  const std::string gameName = ReadItem(JoinPath(path, "Config.ini"), "GameConf", "GameName", DisplayNameOf(path));
  page.路径 = ReadItem(JoinPath(launcher, "Config.ini"), "Setup", "快捷方式", gameName);
  page.PAK = FirstFileBelow(launcher, "PAK.TXT");
  return true;
}

}  // namespace qx
