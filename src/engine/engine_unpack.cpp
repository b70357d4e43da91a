/*
 * Builds the engine and plug-in unpack operations as HomeTask values. Each Prepare function does
 * every check and question at once and returns nullopt on any refusal. Only the returned task's
 * function extracts, through ArchiveTool, reporting progress and passing the StopToken on. The
 * tasks capture paths and notices by value but the ArchiveTool by reference, so that object must
 * outlive the tasks.
 */
#include "engine/engine_unpack.h"

#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/path_names.h"
#include "common/paths/folder_relation.h"
#include "common/platform/archive_tool.h"
#include "common/ui/ui_port.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/home_guards.h"
#include "tool/tool_values.h"
#include "engine/server_root.h"

namespace qx {

std::string EnginePackageName(int family, GeeEngine option, const std::string& lfVersion) {
  switch (family) {
    case kOldGom:
      return "引擎_GOM.zip";
    case kGee:
      if (option == GeeEngine::kGxx) return "引擎_GXX.zip";
      if (option == GeeEngine::kV8) return "引擎_V8.zip";
      // The selected LF version's item text is used directly as the package file name, which is
      // why PrepareUnpackEngine checks it with IsPlainFileName.
      return lfVersion.empty() ? "引擎_LF.zip" : lfVersion;
    case kNewGom:
      return "引擎_新GOM.zip";
    // Any other family value gives empty text, which PrepareUnpackEngine reports as a missing
    // package.
    default:
      return {};
  }
}

std::string UnpackFailureNotice(std::string_view package, const std::string& message) {
  std::string notice = "解压失败：" + std::string(package);
  if (!message.empty()) notice += "\r\n" + message;
  return notice;
}

std::optional<HomeTask> PrepareUnpackEngine(const EnginePage& page, const std::string& toolDir, ArchiveTool& archives,
                                            UiPort& ui) {
  const std::string root = page.当前选择目录;
  const std::string package = EnginePackageName(page.选择夹, page.首页.引擎选项, page.首页.SelectedLfVersion());
  // An empty name skips this check so that it gets the missing-package notice below. A name with
  // separators or ".." is refused before it is joined to ToolDir, so the archive path stays inside
  // that folder.
  if (!package.empty() && !IsPlainFileName(package)) {
    ui.ShowNotice(std::string(kUnsafePackageNotice));
    return std::nullopt;
  }
  const std::string archive = ToolFile(toolDir, package);
  // A folder carrying the package's name counts as missing, like an absent file.
  if (package.empty() || toolDir.empty() || !FileExists(archive) || IsFolder(archive)) {
    ui.ShowNotice(std::string(kPackageMissingNotice));
    return std::nullopt;
  }
  if (IsDriveRoot(root)) {
    ui.ShowNotice(DriveRootNotice(root));
    return std::nullopt;
  }
  // The question is asked only over a folder that already holds M2Server.exe; a new or empty
  // folder is unpacked without asking.
  if (HoldsServerProgram(root) && !ui.AskYesNo("是否解压【" + package + "】覆盖【" + root + "】", "解压引擎"))
    return std::nullopt;
  std::string launcherNotice;
  // When LauncherDir lies outside the root, launcher is empty and launcherNotice explains why; the
  // notice is shown only after a successful unpack.
  const std::string launcher = LauncherInsideRoot(root, LauncherDirOf(page), launcherNotice);
  return HomeTask{"解压引擎", [&archives, package, archive, root, launcher, launcherNotice](
                                  const TaskProgress& progress, const StopToken& stop) {
                    progress("正在解压 " + package + " 到 " + root);
                    // First pass: full paths kept ("X"), answering yes to prompts ("-Y"), and the
                    // 登录器 folder excluded at any depth ("-xr!").
                    ExtractResult result = archives.Extract({archive, root, "X -Y", "", "-xr!登录器", &stop});
                    if (result.ok && !launcher.empty()) {
                      // Stop is checked between the two passes, so a closing window skips the
                      // launcher pass and ends with an empty notice.
                      if (stop.StopRequested()) return TaskOutcome{{}, true};  // the window is closing
                      progress("正在解压 " + package + " 到 " + launcher);
                      // Second pass: only 登录器\* is taken, and "E" drops the folder structure, so
                      // its files land flat in LauncherDir.
                      result = archives.Extract({archive, launcher, "E -Y", "登录器\\*", "", &stop});
                    }
                    if (!result.ok) return TaskOutcome{UnpackFailureNotice(package, result.message), true};
                    // For example, with the launcher outside the root this gives "完成", then the
                    // "登录器目录不在版本目录下，未改动：" line.
                    return TaskOutcome{JoinNotices("完成", launcherNotice), false};
                  }};
}

std::optional<HomeTask> PrepareUnpackPluginCollection(const std::string& toolDir, ArchiveTool& archives, UiPort& ui) {
  const std::string archive = ToolFile(toolDir, kPluginCollection);
  if (toolDir.empty() || !FileExists(archive) || IsFolder(archive)) {
    ui.ShowNotice(std::string(kPluginCollection) + "文件缺失");
    return std::nullopt;
  }
  const std::string folder = ToolFile(toolDir, kPluginFolder);
  return HomeTask{"解压插件包", [&archives, archive, folder](const TaskProgress& progress, const StopToken& stop) {
                    progress("正在解压 " + std::string(kPluginCollection) + " 到 " + folder);
                    const ExtractResult result = archives.Extract({archive, folder, "X -Y", "", "", &stop});
                    if (!result.ok) return TaskOutcome{UnpackFailureNotice(kPluginCollection, result.message), true};
                    return TaskOutcome{};
                  }};
}

}  // namespace qx
