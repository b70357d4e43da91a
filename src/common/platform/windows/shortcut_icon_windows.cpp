#include "common/platform/shortcut_icon.h"
#include "common/platform/windows/win_shell.h"
#include "common/text/gbk.h"

namespace qx {

std::optional<ShortcutIcon> ShortcutIconOf(const std::string& hostPath) {
  if (!FoldUtf8Case(hostPath).ends_with(".lnk")) return std::nullopt;
  const std::optional<windows::ShortcutTarget> target = windows::ResolveShortcut(hostPath);
  if (!target) return std::nullopt;
  ShortcutIcon icon;
  // An icon location is a picture (.ico) or a program whose own icon is meant.
  const std::string location = FoldUtf8Case(target->iconFile);
  if (location.ends_with(".ico"))
    icon.imageFile = target->iconFile;
  else if (location.ends_with(".exe"))
    icon.program = target->iconFile;
  else if (FoldUtf8Case(target->path).ends_with(".exe"))
    icon.program = target->path;
  return icon;
}

}  // namespace qx
