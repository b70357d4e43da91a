#include "common/files/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "common/paths/host_path.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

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

// Makes a rename in the folder durable. The file is already replaced, so a folder that
// cannot be synced (some file systems refuse) does not turn the write into a failure.
void SyncFolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string TemporaryName(const std::string& target) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "." + name.substr(0, 64) + ".qx-" + std::to_string(random() % 1000000000) + ".tmp";
}

}  // namespace

bool FileExists(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  struct stat st;
  return !host.empty() && ::stat(host.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  struct stat st;
  if (host.empty() || ::lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  if (!S_ISLNK(st.st_mode) && IsReadOnly(st)) return false;
  return ::unlink(host.c_str()) == 0;
}

bool CanReadFile(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  if (host.empty()) return false;
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  const bool file = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return file;
}

bool ReadBytesChecked(const std::string& path, std::string& bytes) {
  bytes.clear();
  const std::string host = ResolveHostPath(path);
  if (host.empty()) return false;
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  ReadBytesChecked(path, bytes);
  return bytes;
}

bool WriteBytes(const std::string& path, std::string_view bytes) { return WriteBytes(path, {bytes}); }

bool WriteBytes(const std::string& path, std::initializer_list<std::string_view> blocks) {
  const std::string host = ResolveHostPath(path);
  if (host.empty()) return false;
  const std::string target = ReplacementTarget(host);
  struct stat old;
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && (S_ISDIR(old.st_mode) || IsReadOnly(old))) return false;

  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temporary = TemporaryName(target);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = true;
  for (std::string_view block : blocks) ok = ok && WriteAll(fd, block);
  if (ok && existed) {
    ::fchmod(fd, old.st_mode & 07777);
    [[maybe_unused]] int ignored = ::fchown(fd, old.st_uid, old.st_gid);
  }
  // The new bytes reach the disk before the name points at them, so a power loss after the
  // rename cannot leave an empty file.
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  // rename() replaces the target in one step: readers see the old or the new file.
  if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolderOf(target);
  return true;
}

bool MakeFolderPath(const std::string& path) {
  if (CharCount(path) < 3) return false;
  bool first = true;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '\\' && path[i] != '/') continue;
    if (first) {
      first = false;
      continue;
    }
    const std::string host = ResolveHostPath(path.substr(0, i));
    if (!host.empty()) ::mkdir(host.c_str(), 0777);
  }
  const std::string host = ResolveHostPath(path);
  if (host.empty()) return false;
  ::mkdir(host.c_str(), 0777);
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::int64_t FileSize(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  struct stat st;
  if (host.empty() || ::stat(host.c_str(), &st) != 0) return -1;
  return S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
}

}  // namespace qx
