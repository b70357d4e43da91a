/*
 * Replaces the launcher executable's main icon in a folder. It checks the icon and the executable
 * before changing anything, then takes a one-time backup and writes the rebuilt image.
 */
#include "launcher/launcher_icon.h"

#include "common/files/file_ops.h"
#include "common/files/file_view.h"
#include "common/filesys/folder_ops.h"
#include "common/pe/icon_replacement.h"

namespace qx {

LauncherIconResult ReplaceLauncherIcon(const std::string& folder, const std::string& iconFile) {
  LauncherIconResult result;
  const std::string executable = folder + std::string(kLauncherExecutable);
  std::string icon;
  if (!ReadBytesChecked(iconFile, icon)) {
    result.problems.push_back(std::string(kNotAnIconNotice) + iconFile);
    return result;
  }
  // The rebuilt image refers to these bytes; its unchanged runs are copied from this file.
  FileView image;
  if (image.Open(executable) != ReadResult::kRead) {
    result.problems.push_back(std::string(kNotAnExecutableNotice) + executable);
    return result;
  }
  // The replacement is built in memory; each error kind returns a named problem before any file is
  // written.
  const IconReplacement replaced = ReplaceMainIconOfImage(image.Bytes(), icon);
  switch (replaced.error) {
    case IconReplacementError::kNone:
      break;
    case IconReplacementError::kNotAnIcon:
      result.problems.push_back(std::string(kNotAnIconNotice) + iconFile);
      return result;
    case IconReplacementError::kNotAnExecutable:
      result.problems.push_back(std::string(kNotAnExecutableNotice) + executable);
      return result;
    case IconReplacementError::kNoRoom:
      result.problems.push_back(std::string(kNoResourceRoomNotice) + executable);
      return result;
  }
  // The backup comes only after the image is built, so a refused icon or executable leaves the
  // folder untouched.
  const std::string backup(kLauncherBackup);
  // An existing backup is kept, so it holds the executable from before the first replacement; a
  // failed backup copy ends the run with the executable unchanged.
  if (!FileExists(folder + backup)) {
    if (!CopyFileTo(executable, folder + backup, true)) {
      result.failed.push_back(backup);
      return result;
    }
    result.written.push_back(backup);
  }
  (WriteBytes(executable, replaced.image.runs(), image) ? result.written : result.failed)
      .emplace_back(kLauncherExecutable);
  return result;
}

}  // namespace qx
