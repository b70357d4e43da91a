#include "engine/cleaning_actions.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  int fd;
  const std::string& host;
  const std::string& shown;
};

// An entry that is not a folder (a link to a folder among them), by its folder and name.
using FileVisitor = std::function<void(const FolderAt& folder, const char* name)>;
// A folder that could not be opened, as the user reads it.
using FailureSink = std::function<void(const std::string& shown)>;

// Visits every entry that is not a folder in the open folder and below it; fd is consumed.
// Links to folders are entries, never walked; a sub-folder that cannot be opened is told.
void VisitFiles(int fd, const std::string& host, const std::string& shown, const FileVisitor& visit,
                const FailureSink& unreadable) {
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return unreadable(shown);
  }
  ForEachEntry(dir, [&](const char* name, bool folder) {
    if (!folder) return visit(FolderAt{::dirfd(dir), host, shown}, name);
    const int child = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0) return unreadable(shown + name + "\\");
    VisitFiles(child, host + "/" + name, shown + name + "\\", visit, unreadable);
  });
  ::closedir(dir);
}

// Walks the folder when it exists (a missing folder is nothing to clean).
void VisitFilesBelow(const std::string& folder, const FileVisitor& visit, const FailureSink& unreadable) {
  const std::string host = ResolveHostPath(folder);
  if (host.empty() || !IsFolder(folder)) return;
  const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string shown = WithTrailingBackslash(folder);
  if (fd < 0) return unreadable(shown);
  VisitFiles(fd, host, shown, visit, unreadable);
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
bool IsReadOnlyEntry(int folderFd, const char* name) {
  struct stat st;
  return ::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(st.st_mode) &&
         (st.st_mode & S_IWUSR) == 0;
}

bool IsLinkEntry(int folderFd, const char* name) {
  struct stat st;
  return ::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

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
          if (!IsReadOnlyEntry(at.fd, name) && ::unlinkat(at.fd, name, 0) == 0)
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
        if (IsLinkEntry(at.fd, entry) || !WriteBytes(at.host + "/" + entry, "")) kept.push_back(at.shown + entry);
      },
      [&kept](const std::string& shown) { kept.push_back(shown); });
  return kept;
}

}  // namespace qx
