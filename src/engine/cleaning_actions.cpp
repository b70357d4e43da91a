#include "engine/cleaning_actions.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "common/files/file_ops.h"
#include "common/filesys/folder_entries.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/list_files.h"
#include "common/filesys/path_names.h"
#include "common/paths/host_path.h"

namespace qx {
namespace {

// Where an entry lies: the open folder that holds it, that folder's host path and its path
// as the user reads it (with a trailing separator).
struct FolderAt {
  const FolderHandle& folder;
  const std::string& host;
  const std::string& shown;
};

// An entry that is not a folder (a link to a folder among them), by its folder and name.
using FileVisitor = std::function<void(const FolderAt& folder, const char* name)>;
// A folder that could not be opened, as the user reads it.
using FailureSink = std::function<void(const std::string& shown)>;

// Visits every entry that is not a folder in the open folder and below it. Links to
// folders are entries, never walked; a sub-folder that cannot be opened is told.
void VisitFiles(const FolderHandle& folder, const std::string& host, const std::string& shown, const FileVisitor& visit,
                const FailureSink& unreadable) {
  if (!folder.IsOpen()) return unreadable(shown);
  folder.ForEachEntry([&](const FolderEntry& entry) {
    const char* name = entry.name;
    if (!entry.folder) return visit(FolderAt{folder, host, shown}, name);
    const FolderHandle child = folder.OpenChild(name);
    if (!child.IsOpen()) return unreadable(shown + name + "\\");
    VisitFiles(child, host + "/" + name, shown + name + "\\", visit, unreadable);
  });
}

// Walks the folder when it exists (a missing folder is nothing to clean).
void VisitFilesBelow(const std::string& folder, const FileVisitor& visit, const FailureSink& unreadable) {
  const std::string host = ResolveHostPath(folder);
  if (host.empty() || !IsFolder(folder)) return;
  VisitFiles(FolderHandle::Open(host), host, WithTrailingBackslash(folder), visit, unreadable);
}

std::vector<std::string> SplitPatterns(std::string_view patterns) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= patterns.size();) {
    const std::size_t bar = std::min(patterns.find('|', start), patterns.size());
    if (bar > start) parts.emplace_back(patterns.substr(start, bar - start));
    start = bar + 1;
  }
  return parts;
}

// The stand-in for the Windows read-only attribute: no owner write bit. Such files are
// not deleted, as the system's own file deletion refuses them.
bool IsReadOnlyEntry(const FolderHandle& folder, const char* name) {
  const EntryFacts entry = folder.Facts(name, false);
  return entry.Exists() && !entry.IsLink() && entry.readOnly;
}

bool IsLinkEntry(const FolderHandle& folder, const char* name) { return folder.Facts(name, false).IsLink(); }

}  // namespace

bool IsCleanableFolder(std::string_view folder) {
  if (!folder.empty() && folder[0] == '/') return true;
  return IsDrivePath(folder);
}

bool EmptyFolder(const std::string& folder) {
  const std::string path = WithTrailingBackslash(folder);
  if (!IsCleanableFolder(path) || !IsFolder(path)) return true;
  // Made again even when something stayed, so the server finds its folder.
  const bool deleted = DeleteFolderTree(path);
  return MakeFolderPath(path) && deleted;
}

int DeleteMatchingFiles(const std::string& folder, std::string_view patterns, std::vector<std::string>* kept) {
  const std::vector<std::string> parts = SplitPatterns(patterns);
  int deleted = 0;
  const auto keep = [kept](const std::string& path) {
    if (kept) kept->push_back(path);
  };
  VisitFilesBelow(
      folder,
      [&](const FolderAt& at, const char* name) {
        for (const std::string& pattern : parts) {
          if (!MatchesWildcard(name, pattern)) continue;
          if (!IsReadOnlyEntry(at.folder, name) && at.folder.RemoveFile(name))
            ++deleted;
          else
            keep(at.shown + name);
          return;
        }
      },
      keep);
  return deleted;
}

bool TruncateFile(const std::string& file) {
  const std::string folder = ParentFolderOf(file);
  if (!folder.empty() && !IsFolder(folder)) return true;  // no folder: nothing to clean
  return WriteBytes(file, "");
}

std::vector<std::string> TruncateFilesNamed(const std::string& folder, std::string_view name) {
  std::vector<std::string> kept;
  VisitFilesBelow(
      folder,
      [&](const FolderAt& at, const char* entry) {
        if (!MatchesWildcard(entry, name)) return;
        // A linked file is left alone: emptying it would empty a file outside the folder.
        if (IsLinkEntry(at.folder, entry) || !WriteBytes(at.host + "/" + entry, "")) kept.push_back(at.shown + entry);
      },
      [&kept](const std::string& shown) { kept.push_back(shown); });
  return kept;
}

}  // namespace qx
