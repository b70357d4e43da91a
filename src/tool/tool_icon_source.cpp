/*
 * Finds where an extension tool's icon comes from. It decides by the file name first, and then by
 * what the file holds as a shortcut.
 */
#include "tool/tool_icon_source.h"

#include "common/files/file_ops.h"
#include "common/filesys/path_names.h"
#include "common/pe/icon_resource.h"
#include "common/platform/shortcut_icon.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

// The name is case-folded, so "TOOL.EXE" also counts as a Windows program.
bool IsWindowsProgram(const std::string& name) { return FoldUtf8Case(name).ends_with(".exe"); }

}  // namespace

ToolIconSource IconSourceOf(const std::string& path, int size) {
  ToolIconSource source;
  if (IsWindowsProgram(FileNameOf(path))) {
    source.iconFile = ReadIconFile(path, size);
  } else if (const std::optional<ShortcutIcon> shortcut = ShortcutIconOf(path)) {
    source.imageFile = shortcut->imageFile;
    source.themeName = shortcut->themeName;
    if (!shortcut->program.empty()) source.iconFile = ReadIconFile(shortcut->program, size);
  }
  return source;
}

}  // namespace qx
