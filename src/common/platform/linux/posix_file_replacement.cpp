// Replacing files through POSIX calls: rename() puts the new file in place in one step.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "common/files/file_replacement.h"
#include "common/paths/host_path.h"

namespace qx {
namespace {

// A read-only file stands for the Windows read-only attribute: it is never replaced.
bool IsReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// The file a write must replace: a symbolic link is followed so the link stays a link.
std::string ReplacementTarget(const std::string& hostPath) {
  struct stat st;
  if (::lstat(hostPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char real[PATH_MAX];
    if (::realpath(hostPath.c_str(), real)) return real;
  }
  return hostPath;
}

std::string TemporaryName(const std::string& target) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "." + name.substr(0, 64) + ".qx-" + std::to_string(random() % 1000000000) + ".tmp";
}

}  // namespace

bool FlushFolderOf(const std::string& hostFile) {
  const std::size_t slash = hostFile.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : hostFile.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // A file system that cannot flush a folder at all has nothing more to make durable.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return ok;
}

bool FileReplacement::Begin(const std::string& path) {
  Abandon();
  const std::string host = ResolveHostPath(path);
  if (host.empty()) return false;
  target_ = ReplacementTarget(host);
  struct stat old;
  existed_ = ::stat(target_.c_str(), &old) == 0;
  // Only a plain file is replaced: never a folder, a device or a pipe a link leads to.
  if (existed_ && (!S_ISREG(old.st_mode) || IsReadOnly(old))) return false;
  if (existed_) {
    oldMode_ = old.st_mode & 07777;
    oldUid_ = old.st_uid;
    oldGid_ = old.st_gid;
  }
  for (int attempt = 0; attempt < 8 && !file_.IsOpen(); ++attempt) {
    temporary_ = TemporaryName(target_);
    const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) file_ = FileHandle(fd);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (!file_.IsOpen()) temporary_.clear();
  return file_.IsOpen();
}

bool FileReplacement::Commit() {
  if (!file_.IsOpen()) return false;
  if (existed_) {
    const int fd = static_cast<int>(file_.Native());
    ::fchmod(fd, oldMode_);
    [[maybe_unused]] int ignored = ::fchown(fd, oldUid_, oldGid_);
  }
  // The new bytes reach the disk before the name points at them, so a power loss after the
  // rename cannot leave an empty file.
  bool ok = file_.Flush();
  ok = file_.Close() && ok;
  // rename() replaces the target in one step: readers see the old or the new file.
  if (ok) ok = ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    Abandon();
    return false;
  }
  temporary_.clear();
  // The file is already replaced: a folder that cannot be flushed does not undo the write.
  FlushFolderOf(target_);
  return true;
}

void FileReplacement::Abandon() {
  file_.Close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace qx
