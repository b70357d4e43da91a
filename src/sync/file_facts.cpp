#include "sync/file_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/files/file_descriptor.h"
#include "common/files/file_ops.h"

namespace qx {
namespace {

constexpr std::size_t kBlock = 1 << 16;

// Reads up to size bytes, retrying short reads; the count read, -1 on an error.
ssize_t ReadFull(int fd, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, buffer + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

std::optional<FileFacts> FactsOf(const std::string& hostPath) {
  struct stat st;
  if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0) return std::nullopt;
  FileFacts facts;
  facts.folder = S_ISDIR(st.st_mode);
  facts.size = st.st_size;
  facts.modifiedSeconds = st.st_mtim.tv_sec;
  facts.device = st.st_dev;
  facts.inode = st.st_ino;
  return facts;
}

bool SameEntry(const FileFacts& a, const FileFacts& b) { return a.device == b.device && a.inode == b.inode; }

bool SameFileBytes(const std::string& hostA, const std::string& hostB) {
  const FileDescriptor a(OpenRegularFile(hostA));  // a pipe is never waited on
  const FileDescriptor b(OpenRegularFile(hostB));
  struct stat stA, stB;
  if (a.get() < 0 || b.get() < 0 || ::fstat(a.get(), &stA) != 0 || ::fstat(b.get(), &stB) != 0) return false;
  if (stA.st_size != stB.st_size) return false;
  std::vector<char> left(kBlock), right(kBlock);
  for (;;) {
    const ssize_t n = ReadFull(a.get(), left.data(), kBlock);
    const ssize_t m = ReadFull(b.get(), right.data(), kBlock);
    if (n < 0 || m < 0 || n != m) return false;
    if (n == 0) return true;
    if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(n)) != 0) return false;
  }
}

}  // namespace qx
