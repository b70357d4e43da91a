#include "common/filesys/folder_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "common/files/file_ops.h"
#include "common/files/file_replacement.h"
#include "common/filesys/folder_entries.h"
#include "common/paths/host_path.h"

namespace qx {
namespace {

// Removes every entry of the open folder; fd is consumed.
void ClearFolder(int fd) {
  struct stat self;
  if (::fstat(fd, &self) == 0 && (self.st_mode & S_IWUSR) == 0) ::fchmod(fd, (self.st_mode & 07777) | 0700);
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return;
  }
  ForEachEntry(dir, [fd](const char* name, bool folder) {
    if (!folder) {
      ::unlinkat(fd, name, 0);
      return;
    }
    int child = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0 && errno == EACCES) {  // a folder without read or search rights
      ::fchmodat(fd, name, 0700, 0);
      child = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (child >= 0) ClearFolder(child);
    ::unlinkat(fd, name, AT_REMOVEDIR);
  });
  ::closedir(dir);
}

bool CopyBytes(int from, int to, off_t size) {
  off_t offset = 0;
  while (offset < size) {
    const ssize_t n = ::sendfile(to, from, &offset, static_cast<std::size_t>(size - offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
  }
  return true;
}

// Renames unless the target exists, atomically, so a destination made meanwhile is never
// replaced; file systems without the no-replace rename get a hard link instead.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

std::string TemporaryBeside(const std::string& target) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const std::size_t slash = target.rfind('/');
  return target.substr(0, slash + 1) + ".qx-copy-" + std::to_string(random() % 1000000000) + ".tmp";
}

}  // namespace

bool IsFolder(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  struct stat st;
  return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CopyFileTo(const std::string& source, const std::string& destination, bool failIfExists) {
  const std::string from = ResolveHostPath(source);
  const std::string to = ResolveHostPath(destination);
  if (from.empty() || to.empty()) return false;
  struct stat existing;
  const bool exists = ::lstat(to.c_str(), &existing) == 0;
  // A read-only destination (no owner write right, the Windows read-only attribute) is
  // never replaced, as the Windows copy refuses it; nor is a symbolic link or anything
  // else that is not a plain file.
  if (exists && (failIfExists || !S_ISREG(existing.st_mode) || (existing.st_mode & S_IWUSR) == 0)) return false;
  const int in = OpenRegularFile(from);  // a pipe or device is never copied
  if (in < 0) return false;
  struct stat st;
  if (::fstat(in, &st) != 0) {
    ::close(in);
    return false;
  }
  const std::string temporary = TemporaryBeside(to);
  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
  bool ok = out >= 0 && CopyBytes(in, out, st.st_size);
  if (out >= 0) {
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ok = ok && ::futimens(out, times) == 0;
    ok = ok && ::fsync(out) == 0;  // the bytes are on the disk before the name points at them
    ok = ::close(out) == 0 && ok;
  }
  ::close(in);
  if (ok) ok = failIfExists ? MoveWithoutReplacing(temporary, to) : std::rename(temporary.c_str(), to.c_str()) == 0;
  if (out >= 0 && !ok) ::unlink(temporary.c_str());
  // A copy is data too: a rename the folder does not keep is reported.
  return ok && FlushFolderOf(to);
}

bool DeleteFolderTree(const std::string& folder) {
  const std::string host = ResolveHostPath(folder);
  if (host.empty()) return false;
  const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  ClearFolder(fd);
  return ::rmdir(host.c_str()) == 0;
}

}  // namespace qx
