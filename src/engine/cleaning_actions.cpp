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

// An entry that is not a folder: the open folder that holds it, that folder's host path
// and the entry's name.
using FileVisitor = std::function<void(int folderFd, const std::string& hostFolder, const char* name)>;

// Visits every entry that is not a folder in the open folder (host path hostFolder) and
// below it; fd is consumed. Links to folders are entries, never walked.
void VisitFiles(int fd, const std::string& hostFolder, const FileVisitor& visit) {
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return;
  }
  ForEachEntry(dir, [&](const char* name, bool folder) {
    if (!folder) return visit(::dirfd(dir), hostFolder, name);
    const int child = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child >= 0) VisitFiles(child, hostFolder + "/" + name, visit);
  });
  ::closedir(dir);
}

void VisitFilesBelow(const std::string& folder, const FileVisitor& visit) {
  const std::string host = ResolveHostPath(folder);
  if (host.empty()) return;
  const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) VisitFiles(fd, host, visit);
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

}  // namespace

bool IsCleanableFolder(std::string_view folder) {
  if (!folder.empty() && folder[0] == '/') return true;
  return IsDrivePath(folder);
}

void EmptyFolder(const std::string& folder) {
  const std::string path = WithTrailingBackslash(folder);
  if (!IsCleanableFolder(path) || !IsFolder(path)) return;
  DeleteFolderTree(path);
  MakeFolderPath(path);
}

int DeleteMatchingFiles(const std::string& folder, std::string_view patterns) {
  const std::vector<std::string> parts = SplitPatterns(patterns);
  int deleted = 0;
  VisitFilesBelow(folder, [&](int folderFd, const std::string&, const char* name) {
    for (const std::string& pattern : parts) {
      if (!MatchesWildcard(name, pattern)) continue;
      if (!IsReadOnlyEntry(folderFd, name) && ::unlinkat(folderFd, name, 0) == 0) ++deleted;
      return;
    }
  });
  return deleted;
}

void TruncateFile(const std::string& file) { WriteBytes(file, ""); }

void TruncateFilesNamed(const std::string& folder, std::string_view name) {
  VisitFilesBelow(folder, [&](int, const std::string& hostFolder, const char* entry) {
    if (MatchesWildcard(entry, name)) TruncateFile(hostFolder + "/" + entry);
  });
}

}  // namespace qx
