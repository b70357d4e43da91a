/*
 * Finds the icon for a .desktop shortcut on Linux; any other file gives no value. The entry's Icon
 * key is used as an image file when it is absolute, and as a theme name otherwise. When Icon is
 * empty, the first absolute .exe among the Exec words is returned instead, so its embedded icon
 * can be shown.
 */
#include "common/files/file_ops.h"
#include "common/platform/linux/desktop_entry.h"
#include "common/platform/shortcut_icon.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

bool IsWindowsProgram(const std::string& path) { return FoldUtf8Case(path).ends_with(".exe"); }

// The Windows program an Exec line starts ("wine" "/x/MapEdit.exe" ...); empty when none.
std::string ProgramOfExec(const std::string& exec) {
  const auto words = linux_platform::SplitExecWords(exec);
  if (!words) return {};
  for (const linux_platform::ExecWord& word : *words)
    if (word.text.starts_with('/') && IsWindowsProgram(word.text)) return word.text;
  return {};
}

}  // namespace

std::optional<ShortcutIcon> ShortcutIconOf(const std::string& hostPath) {
  if (!FoldUtf8Case(hostPath).ends_with(".desktop")) return std::nullopt;
  const linux_platform::DesktopEntry entry = linux_platform::ParseDesktopEntry(ReadBytes(hostPath));
  ShortcutIcon icon;
  // Only one of the three fields is set, in order of preference: absolute icon path, theme name,
  // then program.
  if (entry.icon.starts_with('/'))
    icon.imageFile = entry.icon;
  else if (!entry.icon.empty())
    icon.themeName = entry.icon;
  else
    icon.program = ProgramOfExec(entry.exec);
  return icon;
}

}  // namespace qx
