/*
 * Lists, starts and adds the extension tools kept in ToolDir\扩展功能. Paths are built from toolDir
 * through ToolFolder and ToolPath, and are checked on the host through ResolveHostPath. StartTool
 * checks the name and the file, may write the database editor's registry value, and then starts
 * the program with the server folder. AddToolShortcut checks the chosen program and then has the
 * Shell write a .LNK shortcut to it.
 */
#include "tool/extension_tools.h"

#include "common/files/file_ops.h"
#include "common/filesys/host_entry.h"
#include "common/filesys/list_files.h"
#include "common/filesys/path_names.h"
#include "common/paths/host_path.h"
#include "common/platform/program_starter.h"
#include "common/platform/registry.h"
#include "common/platform/shell.h"
#include "common/text/control_characters.h"
#include "common/text/gbk.h"
#include "tool/tool_folders.h"
#include "tool/tool_values.h"

namespace qx {
namespace {

constexpr std::string_view kToolPatterns = "*.exe|*.lnk|*.desktop";

bool EndsWithNoCase(std::string_view name, std::string_view suffix) {
  // Only the tail of name is case-folded, so suffix must already be lower case; for example,
  // "TOOL.EXE" matches ".exe".
  return name.size() >= suffix.size() && FoldUtf8Case(name.substr(name.size() - suffix.size())) == suffix;
}

bool IsRegularFile(const std::string& path) { return HostEntryFacts(ResolveHostPath(path)).IsFile(); }

}  // namespace

std::string ToolFolder(const std::string& toolDir) { return ToolFile(toolDir, kExtensionFolder); }

std::string ToolPath(const std::string& toolDir, std::string_view name) {
  return ToolFolder(toolDir) + "\\" + std::string(name);
}

std::vector<std::string> ListExtensionTools(const std::string& toolDir) {
  return ListPlainFiles(ToolFolder(toolDir), kToolPatterns);  // a dangling link is no file to start
}

ToolStartOutcome StartTool(const std::string& toolDir, std::string_view name, const std::string& serverFolder,
                           ProgramStarter& starter, Registry* registry) {
  // The name is checked before it is joined into a path, so a name that climbs out of the tool
  // folder never reaches the file system.
  if (!IsPlainFileName(name)) return {ToolStart::kUnsafeName, std::string(kUnsafeToolNameNotice), {}};
  const std::string path = ToolPath(toolDir, name);
  if (!IsRegularFile(path))
    return {ToolStart::kMissing, std::string(kExtensionFolder) + "\\" + std::string(name) + "缺失", {}};
  // The mark may appear anywhere in the name, compared without letter case. The value is written
  // before the start, and the result of the write is not looked at.
  if (registry && !serverFolder.empty() &&
      FoldUtf8Case(name).find(FoldUtf8Case(kDatabaseEditorMark)) != std::string::npos)
    registry->WriteString(RegistryRoot::kLocalMachine, std::string(kDatabaseEditorKey),
                          std::string(kDatabaseEditorValue), serverFolder);
  std::vector<std::string> arguments;
  if (!serverFolder.empty()) arguments.push_back(serverFolder);
  // A .desktop shortcut keeps the working folder it names (its program's own).
  const std::string folder = EndsWithNoCase(name, ".desktop") ? std::string() : ToolFolder(toolDir);
  const StartResult started = starter.StartProgram(path, arguments, folder);
  if (started.started()) return {ToolStart::kStarted, {}, {}};
  // The starter's error goes into reason, so the caller can show why the start failed next to the
  // notice.
  return {ToolStart::kFailed, std::string(kStartFailedNotice) + std::string(name), started.error};
}

bool IsProgramFile(const std::string& path) {
  const EntryFacts entry = HostEntryFacts(ResolveHostPath(path));
  // An empty path, or anything that is not a regular file (a folder, for example), is never a
  // program.
  if (path.empty() || !entry.IsFile()) return false;
  // Either test is enough: "Tool.EXE" qualifies without the execute right, and a file with the
  // execute right qualifies whatever its name.
  return EndsWithNoCase(FileNameOf(path), ".exe") || entry.executable;
}

AddToolOutcome AddToolShortcut(const std::string& toolDir, const std::string& program, Shell& shell) {
  if (program.empty()) return {AddTool::kNoChoice, std::string(kAddToolTitle), {}};
  if (!IsProgramFile(program)) return {AddTool::kNotProgram, std::string(kNotAProgramNotice), {}};
  if (HasControlCharacter(program)) return {AddTool::kUnsafePath, std::string(kControlCharacterNotice), {}};
  // Passing false drops the extension, so "C:\x\Editor.exe" gives "Editor" and the shortcut
  // "Editor.LNK".
  std::string base = FileNameOf(program, false);
  if (base.empty()) base = FileNameOf(program);  // ".tool": the whole name
  const std::string shortcut = ToolPath(toolDir, base + ".LNK");
  // The folder is made first. If either step fails, the outcome is kFailed and still carries the
  // shortcut path that was intended.
  if (!MakeFolderPath(ToolFolder(toolDir)) || !shell.CreateShortcut(program, shortcut, {}))
    return {AddTool::kFailed, std::string(kShortcutFailedNotice), shortcut};
  return {AddTool::kAdded, {}, shortcut};
}

}  // namespace qx
