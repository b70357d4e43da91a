#include "common/files/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/file_replacement.h"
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
  FileReplacement replacement;
  if (!replacement.Begin(path)) return false;
  for (std::string_view block : blocks)
    if (!WriteAll(replacement.Descriptor(), block)) return false;
  return replacement.Commit();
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
