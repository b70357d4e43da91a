#include "common/platform/windows/win_archive_tool.h"

#include <vector>

#include "common/archive/extract_command.h"
#include "common/filesys/folder_entries.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/host_entry.h"
#include "common/filesys/tree_merge.h"
#include "common/paths/host_path.h"
#include "common/platform/own_program.h"
#include "common/platform/stop_token.h"
#include "common/platform/windows/wide_text.h"
#include "common/platform/windows/win_child_process.h"
#include "common/process/windows_command_line.h"

namespace qx::windows {
namespace {

constexpr std::string_view kStoppedMessage = "解压已停止";

ExtractResult Failure(std::string message) { return {false, std::move(message)}; }

// The folders of path that do not exist yet, deepest first.
std::vector<std::string> MissingFolders(std::string path) {
  std::vector<std::string> missing;
  while (path.size() > 3 && !HostEntryFacts(path, false).Exists()) {
    missing.push_back(path);
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) break;
    path.resize(slash);
  }
  return missing;
}

bool MakeFolders(const std::vector<std::string>& deepestFirst) {
  for (auto it = deepestFirst.rbegin(); it != deepestFirst.rend(); ++it)
    if (!MakeHostFolder(*it)) return false;
  return true;
}

void RemoveFolders(const std::vector<std::string>& deepestFirst) {
  for (const std::string& folder : deepestFirst) RemoveHostFolder(folder);
}

std::string ArchiverMessage(const ChildRun& run) {
  std::string message;
  for (std::size_t start = 0; start < run.errors.size();) {
    std::size_t end = run.errors.find('\n', start);
    if (end == std::string::npos) end = run.errors.size();
    std::string_view line = std::string_view(run.errors).substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (!line.empty()) message.append(message.empty() ? "" : "\n").append(line);
    start = end + 1;
  }
  return message.empty() ? "the 7-Zip console ended with code " + std::to_string(run.exitCode) : message;
}

bool IsEmptyFolder(const std::string& folder) {
  bool empty = true;
  FolderHandle::Open(folder).ForEachEntry([&empty](const FolderEntry&) { empty = false; });
  return empty;
}

// 7za.exe beside the program first, as the installation places it.
std::string FindArchiver() {
  std::string program = OwnProgramPath();
  const std::size_t slash = program.find_last_of("/\\");
  const std::string beside = program.substr(0, slash == std::string::npos ? 0 : slash + 1) + "7za.exe";
  return HostEntryFacts(beside).IsFile() ? beside : "7za.exe";
}

}  // namespace

ExtractResult WinArchiveTool::Extract(const ExtractRequest& request) {
  const std::string archive = ResolveHostPath(request.archive);
  const std::string folder = ResolveHostPath(request.folder);
  if (archive.empty()) return Failure("the archive cannot be reached: " + request.archive);
  if (folder.empty()) return Failure("the output folder cannot be reached: " + request.folder);

  const std::vector<std::string> created = MissingFolders(folder);
  if (!MakeFolders(created)) {
    RemoveFolders(created);
    return Failure("the output folder cannot be created: " + request.folder);
  }
  if (!IsWritableFolder(folder)) {
    RemoveFolders(created);
    return Failure("the output folder is read-only: " + request.folder);
  }
  const std::string work = MakeHostTemporaryFolder(folder + "/.qx-extract-");
  if (work.empty()) {
    RemoveFolders(created);
    return Failure("cannot write into the output folder: " + request.folder);
  }
  const std::string files = work + "/files", replaced = work + "/replaced";
  ExtractResult result;
  if (!MakeHostFolder(files) || !MakeHostFolder(replaced)) {
    result = Failure("cannot write into the output folder: " + request.folder);
  } else {
    const std::string archiver = archiver_.empty() ? FindArchiver() : archiver_;
    std::vector<std::string> arguments = SevenZipArguments(archiver, request, archive, files);
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    const bool onPath = archiver.find_first_of("/\\") == std::string::npos;
    const ChildRun run = RunChild(onPath ? std::wstring() : WidePath(archiver),
                                  Wide(WindowsCommandLine(archiver, rest)), false, request.stop);
    if (run.stopped || (request.stop && request.stop->StopRequested()))
      result = Failure(std::string(kStoppedMessage));
    else if (!run.started)
      result = Failure("the 7-Zip console (" + archiver + ") could not be started");
    else if (run.exitCode != 0)
      result = Failure(ArchiverMessage(run));
    else if (IsEmptyFolder(files))
      result = Failure("nothing was extracted from " + request.archive);
    else
      result = MergeExtractedTree(files, folder, replaced);
  }
  DeleteFolderTree(work);
  if (!result.ok) RemoveFolders(created);
  return result;
}

}  // namespace qx::windows
