/*
 * Three ways of choosing a server root lead to ChooseRoot: the folder chooser, a clicked list item
 * and a dropped folder. ChooseRoot stores the folder, with a trailing backslash, in 当前选择目录 and
 * then runs Recognise. Recognise reads only that field, so every later step sees the same root.
 * ScanServerList builds the server list on its own from the context's drive and running-program
 * sources. ServerFolderText converts host paths into the drive form that these paths hold.
 */
#include "engine/server_root.h"

#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/paths/drive_map.h"
#include "common/paths/host_path.h"
#include "common/ui/ui_port.h"
#include "engine/engine_context.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/launcher_folders.h"
#include "engine/page_controls.h"
#include "engine/version_info.h"
#include "engine/version_paths.h"
#include "tool/server_scan.h"

namespace qx {
namespace {

void ChooseRoot(EnginePage& page, const EngineContext& context, UiPort& ui, std::string_view folder) {
  page.当前选择目录 = WithTrailingBackslash(folder);
  Recognise(page, context, ui);
}

}  // namespace

void ScanServerList(EnginePage& page, const EngineContext& context, UiPort&) {
  // Without a refresh hook the running text is empty, so no server in the list is marked running.
  const std::string running = context.refreshRunningPaths ? context.refreshRunningPaths() : std::string();
  // The context's drive source wins; the current drive map is used only when the context has none.
  const std::vector<std::string> drives = context.drives ? context.drives() : CurrentDriveMap().Drives();
  page.目录列表 = ScanServerFolders(drives, running);
}

void ChooseVersionFolder(EnginePage& page, const EngineContext& context, UiPort& ui) {
  const std::string folder = ui.ChooseFolder("请选择版本目录");
  // A cancelled chooser returns an empty string: only the notice is shown, and the page keeps its
  // root.
  if (folder.empty()) return ui.ShowNotice("请选择版本目录");
  ChooseRoot(page, context, ui, ServerFolderText(folder));
}

void SelectServerItem(EnginePage& page, const EngineContext& context, UiPort& ui, const std::string& folder) {
  ChooseRoot(page, context, ui, folder);
}

bool DropServerFolder(EnginePage& page, const EngineContext& context, UiPort& ui, const std::string& path) {
  // The empty path is rejected first, so IsFolder is never asked about it.
  if (path.empty() || !IsFolder(path)) return false;
  ChooseRoot(page, context, ui, ServerFolderText(path));
  return true;
}

void Recognise(EnginePage& page, const EngineContext& context, UiPort& ui) {
  const std::string& root = page.当前选择目录;
  // With no root chosen nothing changes, not even the tab.
  if (root.empty()) return;
  page.配置选择夹 = kHomeTab;
  if (!FileExists(root + "Mir200\\M2Server.exe"))
    ui.ShowNotice("该目录下无M2Server.exe");
  else
    page.选择夹 = DetectFamily(root, page.选择夹);

  const std::vector<std::string> launchers = ParseLauncherListing(ListLauncherFolders(root));
  // An empty listing keeps the previous launcher list and 当前登录器 as they were.
  if (!launchers.empty()) {
    page.当前登录器列表.clear();
    for (const std::string& folder : launchers) page.当前登录器列表.push_back(WithTrailingBackslash(folder));
    // The last listed launcher becomes the current one.
    page.当前登录器 = page.当前登录器列表.back();
  }
  // The home page is refreshed only when the context supplies the hook.
  if (context.refreshHomePage) context.refreshHomePage(page, ui);
}

void OpenPresetConfigTab(EnginePage& page, const EngineContext& context, UiPort& ui) {
  page.配置选择夹 = kPresetConfigTab;
  ApplyFamilyEnabling(page.配置, page.选择夹);
  SetVersionPaths(page, context, ui);
  ReadVersionInformation(page, context, ui);
}

std::string ServerFolderText(std::string_view path) {
  // Only paths that start with "/" count as host paths; "D:\a" is returned unchanged.
  if (!path.starts_with('/')) return std::string(path);
  const std::string drivePath = CurrentDriveMap().ToWindows(path);
  // An empty result means no mapped drive contains the path.
  if (!drivePath.empty()) return drivePath;
  // A host folder outside every drive keeps its form; its trailing "/" would otherwise
  // sit before the "" every ServerRoot ends in.
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  // "/srv/x//" ends up as "/srv/x", while "/" alone stays "/" because one character is always
  // kept.
  return std::string(path);
}

std::string LauncherDirOf(const EngineSelection& page) { return WithTrailingBackslash(page.当前登录器); }

}  // namespace qx
