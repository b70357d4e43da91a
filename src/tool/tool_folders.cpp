/*
 * Prepares the tool's own folders and its default presets, and tests whether the tool folder
 * accepts new files. Each function reduces all of its steps to one bool.
 */
#include "tool/tool_folders.h"

#include "common/files/file_ops.h"
#include "tool/builtin_presets.h"
#include "tool/tool_values.h"

namespace qx {

bool PrepareToolFolders(const std::string& toolDir) {
  bool ok = true;
  for (const char* folder : {kLauncherBackupFolder, kListBackupFolder, kExtensionFolder, kPresetFolder})
    ok = MakeFolderPath(ToolFile(toolDir, folder) + "\\") && ok;
  const std::string presets = ToolFile(toolDir, kPresetFolder) + "\\";
  ok = WriteBytes(presets + "默认.引擎预设", BuiltInEnginePreset()) && ok;
  ok = WriteBytes(presets + "默认.登录器预设", BuiltInLauncherPreset()) && ok;
  return ok;
}

bool ToolDirWritable(const std::string& toolDir) {
  if (!MakeFolderPath(toolDir)) return false;
  // The probe has a fixed name, so an existing file with that name is overwritten and then
  // removed.
  const std::string probe = ToolFile(toolDir, ".qx-write-probe");
  if (!WriteBytes(probe, "")) return false;
  // The result of the removal is ignored, because the write has already shown that the folder is
  // writable.
  RemoveFile(probe);
  return true;
}

}  // namespace qx
