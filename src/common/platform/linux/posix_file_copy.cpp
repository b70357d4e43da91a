// Copying a file through POSIX calls: the bytes go through the kernel (sendfile) into a
// temporary file beside the destination, which is then renamed into place.
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "common/files/file_ops.h"
#include "common/files/file_replacement.h"
#include "common/filesys/folder_ops.h"
#include "common/paths/host_path.h"

namespace qx {
namespace {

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
  const FileHandle input = OpenRegularFile(from);  // a pipe or device is never copied
  const int in = static_cast<int>(input.Native());
  struct stat st;
  if (!input.IsOpen() || ::fstat(in, &st) != 0) return false;
  const std::string temporary = TemporaryBeside(to);
  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
  bool ok = out >= 0 && CopyBytes(in, out, st.st_size);
  if (out >= 0) {
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ok = ok && ::futimens(out, times) == 0;
    ok = ok && ::fsync(out) == 0;  // the bytes are on the disk before the name points at them
    ok = ::close(out) == 0 && ok;
  }
  if (ok) ok = failIfExists ? MoveWithoutReplacing(temporary, to) : std::rename(temporary.c_str(), to.c_str()) == 0;
  if (out >= 0 && !ok) ::unlink(temporary.c_str());
  // A copy is data too: a rename the folder does not keep is reported.
  return ok && FlushFolderOf(to);
}

}  // namespace qx
