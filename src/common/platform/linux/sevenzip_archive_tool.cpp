#include "common/platform/linux/sevenzip_archive_tool.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "common/archive/extract_command.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/tree_merge.h"
#include "common/paths/host_path.h"
#include "common/platform/stop_token.h"

namespace qx::linux_platform {
namespace {

ExtractResult Failure(std::string message) { return {false, std::move(message)}; }

// The folders of path that do not exist yet, deepest first.
std::vector<std::string> MissingFolders(std::string path) {
  std::vector<std::string> missing;
  struct stat st;
  while (path.size() > 1 && ::lstat(path.c_str(), &st) != 0) {
    missing.push_back(path);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) break;
    path.resize(slash);
  }
  return missing;
}

bool MakeFolders(const std::vector<std::string>& deepestFirst) {
  for (auto it = deepestFirst.rbegin(); it != deepestFirst.rend(); ++it)
    if (::mkdir(it->c_str(), 0777) != 0) return false;
  return true;
}

void RemoveFolders(const std::vector<std::string>& deepestFirst) {
  for (const std::string& folder : deepestFirst) ::rmdir(folder.c_str());
}

// The archiver's error output without its blank lines.
std::string ArchiverMessage(const ChildResult& run) {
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
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return true;
  bool empty = true;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      empty = false;
      break;
    }
  }
  ::closedir(dir);
  return empty;
}

}  // namespace

ExtractResult SevenZipArchiveTool::Extract(const ExtractRequest& request) {
  const std::string archive = ResolveHostPath(request.archive);
  const std::string folder = ResolveHostPath(request.folder);
  if (archive.empty()) return Failure("the archive cannot be reached: " + request.archive);
  if (folder.empty()) return Failure("the output folder cannot be reached: " + request.folder);

  // Folders made for the output are removed again when the extraction fails.
  const std::vector<std::string> created = MissingFolders(folder);
  if (!MakeFolders(created)) {
    RemoveFolders(created);
    return Failure("the output folder cannot be created: " + request.folder);
  }
  if (!IsWritableFolder(folder)) {
    RemoveFolders(created);
    return Failure("the output folder is read-only: " + request.folder);
  }

  // A private folder in the output folder (so every move stays on one file system): the
  // archiver writes into files/, replaced files wait in replaced/ until the end.
  std::string work = folder + "/.qx-extract-XXXXXX";
  if (!::mkdtemp(work.data())) {
    RemoveFolders(created);
    return Failure("cannot write into the output folder: " + request.folder);
  }
  const std::string files = work + "/files", replaced = work + "/replaced";
  ExtractResult result;
  if (::mkdir(files.c_str(), 0700) != 0 || ::mkdir(replaced.c_str(), 0700) != 0) {
    result = Failure("cannot write into the output folder: " + request.folder);
  } else {
    const std::vector<std::string> arguments = SevenZipArguments(archiver_, request, archive, files);
    const ChildResult run = request.stop ? RunStoppableChild(arguments, progress_, *request.stop)
                                         : RunChildKeepingErrors(arguments, progress_);
    if (run.stopped || (request.stop && request.stop->StopRequested()))  // nothing is moved after a stop
      result = Failure(std::string(kExtractStoppedMessage));
    else if (!run.started)
      result = Failure("the 7-Zip console (" + archiver_ + ", package p7zip-full) could not be started");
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

}  // namespace qx::linux_platform
