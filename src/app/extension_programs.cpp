/*
 * Finds and starts the user's extension programs in the tool's extension folder.
 * ListExtensionPrograms resolves that folder to a host path and keeps the regular files whose
 * extension marks a program. ExtensionProgramPath builds the backslash-joined tool path for one
 * name. StartExtensionProgram checks that this path exists before passing it to the
 * ProgramStarter, and tells the user through the UiPort only when the start itself fails.
 */
#include "app/extension_programs.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "common/files/file_ops.h"
#include "common/paths/host_path.h"
#include "common/text/gbk.h"
#include "tool/tool_folders.h"
#include "tool/tool_values.h"

namespace qx {
namespace {

// Takes the extension from the last dot and case-folds it, so "Tool.EXE" gives ".exe" and matches.
// A name with no dot is rejected, and so is "a.exe.bak", whose last dot gives ".bak".
bool IsProgramName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string extension = FoldUtf8Case(name.substr(dot));
  return extension == ".exe" || extension == ".lnk" || extension == ".desktop";
}

}  // namespace

std::vector<std::string> ListExtensionPrograms(const std::string& toolDir) {
  std::vector<std::string> names;
  const std::string folder = ResolveHostPath(ToolFile(toolDir, kExtensionFolder));
  // An empty resolved path ends the search with no entries.
  if (folder.empty()) return names;
  std::error_code ec;
  // Errors go to ec instead of throwing, so a missing or unreadable folder, or a failed step, ends
  // the loop with whatever was found so far.
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code typeError;
    // When the type check fails it counts as not a regular file, and the entry is skipped.
    if (IsProgramName(name) && it->is_regular_file(typeError)) names.push_back(std::move(name));
  }
  // Strings sort by char value, so "Zed.exe" comes before "abc.exe".
  std::sort(names.begin(), names.end());
  return names;
}

std::string ExtensionProgramPath(const std::string& toolDir, const std::string& name) {
  return ToolFile(toolDir, kExtensionFolder) + "\\" + name;
}

bool StartExtensionProgram(const std::string& toolDir, const std::string& name,
                           const std::vector<std::string>& arguments, ProgramStarter& starter, UiPort& ui) {
  const std::string path = ExtensionProgramPath(toolDir, name);
  if (!FileExists(path)) return false;
  if (starter.StartProgram(path, arguments, {}).started()) return true;
  ui.ShowNotice(kCannotStartNotice + name);
  return false;
}

}  // namespace qx
