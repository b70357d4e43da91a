#include "common/files/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/file_descriptor.h"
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

int OpenRegularFile(const std::string& hostPath) {
  struct stat st;
  // Looked at before the open, which some devices answer with side effects.
  if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // replaced meanwhile
    ::close(fd);
    return -1;
  }
  return fd;
}

ReadResult CheckReadable(const std::string& path, std::int64_t limit) {
  const FileDescriptor file(OpenRegularFile(ResolveHostPath(path)));
  struct stat st;
  if (file.get() < 0 || ::fstat(file.get(), &st) != 0) return ReadResult::kUnreadable;
  return st.st_size > limit ? ReadResult::kTooLarge : ReadResult::kRead;
}

ReadResult ReadFileBytes(const std::string& path, std::string& bytes, std::int64_t limit) {
  bytes.clear();
  const FileDescriptor file(OpenRegularFile(ResolveHostPath(path)));
  struct stat st;
  if (file.get() < 0 || ::fstat(file.get(), &st) != 0) return ReadResult::kUnreadable;
  if (st.st_size > limit) return ReadResult::kTooLarge;
  if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) return ReadResult::kRead;
    if (n < 0) break;
    // A file that grows while it is read (or reports no size) is still bounded.
    if (static_cast<std::int64_t>(bytes.size()) + n > limit) {
      bytes.clear();
      return ReadResult::kTooLarge;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  bytes.clear();
  return ReadResult::kUnreadable;
}

std::string TooLargeNotice(std::string_view path) { return "文件过大：" + std::string(path); }

std::string ReadFailureText(ReadResult result, std::string_view path) {
  return result == ReadResult::kTooLarge ? TooLargeNotice(path) : "cannot read " + std::string(path);
}

bool CanReadFile(const std::string& path) { return CheckReadable(path) == ReadResult::kRead; }

bool ReadBytesChecked(const std::string& path, std::string& bytes) {
  return ReadFileBytes(path, bytes) == ReadResult::kRead;
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  ReadBytesChecked(path, bytes);
  return bytes;
}

bool WriteBytes(const std::string& path, std::string_view bytes) { return WriteBytes(path, {bytes}); }

bool WriteBytes(const std::string& path, std::initializer_list<std::string_view> blocks) {
  return WriteBytes(path, std::span<const std::string_view>(blocks.begin(), blocks.size()));
}

bool WriteBytes(const std::string& path, std::span<const std::string_view> blocks) {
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
