/*
 * Extracts by running an archiver into a temporary work folder inside the output folder, and
 * merges the result over the output folder only when the run succeeded. ExtractThroughStaging
 * resolves host paths and creates any missing output folders, recording them so a failure can
 * remove them. It then runs the archiver through the caller's RunArchiver and always deletes the
 * work folder. MissingFolders, MakeFolders and RemoveFolders share one deepest-first list: folders
 * are made from the shallowest end and removed from the deepest.
 */
#include "common/archive/staged_extraction.h"

#include <vector>

#include "common/archive/extract_command.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/host_entry.h"
#include "common/filesys/tree_merge.h"
#include "common/paths/host_path.h"
#include "common/platform/stop_token.h"

namespace qx {
namespace {

ExtractResult Failure(std::string message) { return {false, std::move(message)}; }

// The folders of path that do not exist yet, deepest first ("/" and "X:/" always exist).
std::vector<std::string> MissingFolders(std::string path) {
  // Two characters then a colon mean a drive root such as "C:/" (kept at length 3); otherwise "/"
  // (length 1). For example, "/a/b/c" with only "/a" existing gives {"/a/b/c", "/a/b"}.
  const std::size_t root = path.size() >= 2 && path[1] == ':' ? 3 : 1;
  std::vector<std::string> missing;
  while (path.size() > root && !HostEntryFacts(path, false).Exists()) {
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
  // Deepest first, so each folder's created children are already gone; removal results are
  // ignored.
  for (const std::string& folder : deepestFirst) RemoveHostFolder(folder);
}

// The archiver's error output without its blank lines.
std::string ArchiverMessage(const ArchiverRun& run) {
  std::string message;
  for (std::size_t start = 0; start < run.errors.size();) {
    std::size_t end = run.errors.find('\n', start);
    if (end == std::string::npos) end = run.errors.size();
    std::string_view line = std::string_view(run.errors).substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (!line.empty()) message.append(message.empty() ? "" : "\n").append(line);
    start = end + 1;
  }
  // With no error text at all, the message falls back to the exit code.
  return message.empty() ? "the 7-Zip console ended with code " + std::to_string(run.exitCode) : message;
}

}  // namespace

ExtractResult ExtractThroughStaging(const ExtractRequest& request, const std::string& archiver,
                                    const std::string& archiverLabel, const RunArchiver& run) {
  const std::string archive = ResolveHostPath(request.archive);
  const std::string folder = ResolveHostFolder(request.folder);
  if (archive.empty()) return Failure("the archive cannot be reached: " + request.archive);
  if (folder.empty()) return Failure("the output folder cannot be reached: " + request.folder);

  const std::vector<std::string> created = MissingFolders(folder);
  if (!MakeFolders(created)) {
    // Creation may have stopped partway; every listed folder is tried.
    RemoveFolders(created);
    return Failure("the output folder cannot be created: " + request.folder);
  }
  if (!IsWritableFolder(folder)) {
    RemoveFolders(created);
    return Failure("the output folder is read-only: " + request.folder);
  }
  // Inside the output folder, so every move stays on one file system: the archiver writes
  // into files/, replaced files wait in replaced/ until the end.
  const std::string work = MakeHostTemporaryFolder(folder + "/.qx-extract-");
  if (work.empty()) {
    RemoveFolders(created);
    return Failure("cannot write into the output folder: " + request.folder);
  }
  const std::string files = work + "/files", replaced = work + "/replaced";
  ExtractResult result;
  if (!MakeHostFolder(files, true) || !MakeHostFolder(replaced, true)) {
    result = Failure("cannot write into the output folder: " + request.folder);
  } else {
    const ArchiverRun ran = run(SevenZipArguments(archiver, request, archive, files));
    // A stop is checked first, so a stopped run reports the stop message even when the archiver
    // also failed.
    if (ran.stopped || (request.stop && request.stop->StopRequested()))
      result = Failure(std::string(kExtractStoppedMessage));
    else if (!ran.started)
      result = Failure("the 7-Zip console (" + archiverLabel + ") could not be started");
    else if (ran.exitCode != 0)
      result = Failure(ArchiverMessage(ran));
    else if (IsEmptyFolder(files))
      result = Failure("nothing was extracted from " + request.archive);
    else
      result = MergeExtractedTree(files, folder, replaced);
  }
  DeleteFolderTree(work);
  // Only folders made here are removed, and only on failure; folders that already existed are left
  // alone.
  if (!result.ok) RemoveFolders(created);
  return result;
}

}  // namespace qx
