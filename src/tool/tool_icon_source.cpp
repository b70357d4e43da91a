#include "tool/tool_icon_source.h"

#include "common/files/file_ops.h"
#include "common/filesys/path_names.h"
#include "common/pe/icon_resource.h"
#include "common/platform/linux/desktop_entry.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

bool IsWindowsProgram(const std::string& name) { return FoldUtf8Case(name).ends_with(".exe"); }

// The Windows program an Exec line starts ("wine" "/x/MapEdit.exe" ...); empty when none.
std::string ProgramOfExec(const std::string& exec) {
  const auto words = linux_platform::SplitExecWords(exec);
  if (!words) return {};
  for (const linux_platform::ExecWord& word : *words)
    if (word.text.starts_with('/') && IsWindowsProgram(word.text)) return word.text;
  return {};
}

}  // namespace

ToolIconSource IconSourceOf(const std::string& path, int size) {
  ToolIconSource source;
  const std::string name = FileNameOf(path);
  if (IsWindowsProgram(name)) {
    source.iconFile = ReadIconFile(path, size);
  } else if (FoldUtf8Case(name).ends_with(".desktop")) {
    const linux_platform::DesktopEntry entry = linux_platform::ParseDesktopEntry(ReadBytes(path));
    if (entry.icon.starts_with('/'))
      source.imageFile = entry.icon;
    else if (!entry.icon.empty())
      source.themeName = entry.icon;
    else if (const std::string program = ProgramOfExec(entry.exec); !program.empty())
      source.iconFile = ReadIconFile(program, size);
  }
  return source;
}

}  // namespace qx
