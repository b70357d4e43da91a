// Files through POSIX descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "common/files/file_handle.h"
#include "common/files/file_ops.h"

namespace qx {
namespace {

// One mebibyte. This is the most each pread in CopyThroughBuffer asks for, and the size of the
// single buffer that call allocates.
constexpr std::int64_t kCopyBlock = std::int64_t{1} << 20;

int Fd(std::intptr_t native) { return static_cast<int>(native); }

// The copy through a buffer, for file systems that copy nothing file to file.
bool CopyThroughBuffer(int from, off_t offset, int to, std::int64_t length) {
  // The bytes are left uninitialized, because only what a pread has just filled is ever written
  // out.
  const auto buffer = std::make_unique_for_overwrite<char[]>(kCopyBlock);
  while (length > 0) {
    const ssize_t n =
        ::pread(from, buffer.get(), static_cast<std::size_t>(std::min<std::int64_t>(length, kCopyBlock)), offset);
    if (n < 0 && errno == EINTR) continue;
    // A read that returns zero while length bytes are still owed means the source is shorter than
    // asked. EIO is set so callers don't see whatever errno last held.
    if (n == 0) errno = EIO;  // the source ended first
    if (n <= 0) return false;
    // Short writes resume at done. For example, a 1000-byte read written as 600 and then 400 ends
    // this loop with done equal to n.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer.get() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w == 0) errno = ENOSPC;
      if (w <= 0) return false;
      done += w;
    }
    offset += n;
    length -= n;
  }
  return true;
}

}  // namespace

std::int64_t FileHandle::Read(void* buffer, std::size_t size) {
  for (;;) {
    // Retries only on EINTR. It returns -1 on any other error, 0 at end of file, and otherwise a
    // count that may be less than size.
    const ssize_t n = ::read(Fd(native_), buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

// Returns less than size only at end of file: with 10 bytes left and size 16 it gives 10. An error
// part way through discards the count and gives -1.
std::int64_t FileHandle::ReadFull(void* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const std::int64_t n = Read(static_cast<char*>(buffer) + done, size - done);
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(done);
}

bool FileHandle::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(Fd(native_), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that accepts nothing is reported as a full disk, so the loop cannot spin forever.
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool FileHandle::WriteAt(std::string_view bytes, std::int64_t offset) {
  while (!bytes.empty()) {
    // pwrite ignores the descriptor's position, so offset is advanced here by each partial count.
    const ssize_t n = ::pwrite(Fd(native_), bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

bool FileHandle::CopyFrom(const FileHandle& source, std::int64_t offset, std::int64_t length) {
  off_t from = offset;
  // copy_file_range advances from and the destination's own position itself, so only length is
  // reduced here. A fallback after a partial copy starts CopyThroughBuffer at the advanced from
  // with the remaining length, so no byte is copied twice.
  while (length > 0) {
    const ssize_t n =
        ::copy_file_range(Fd(source.native_), &from, Fd(native_), nullptr, static_cast<std::size_t>(length), 0);
    if (n < 0 && errno == EINTR) continue;
    // Across file systems, or where the system has no such copy, the bytes pass through here.
    if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
      return CopyThroughBuffer(Fd(source.native_), from, Fd(native_), length);
    if (n == 0) errno = EIO;  // the source ended first
    if (n <= 0) return false;
    length -= n;
  }
  return true;
}

std::int64_t FileHandle::Size() const {
  struct stat st;
  // -1 when the handle is closed or fstat fails.
  return IsOpen() && ::fstat(Fd(native_), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

bool FileHandle::Flush() { return IsOpen() && ::fsync(Fd(native_)) == 0; }

bool FileHandle::Close() {
  if (!IsOpen()) return false;
  const bool ok = ::close(Fd(native_)) == 0;
  // The handle is marked closed even when close fails, so a later Close returns false instead of
  // closing that descriptor number again.
  native_ = kNone;
  return ok;
}

FileHandle OpenRegularFile(const std::string& hostPath) {
  struct stat st;
  // Looked at before the open, which some devices answer with side effects.
  if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  // O_NONBLOCK keeps the open from waiting if the path was swapped for a pipe after the stat.
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  // fstat checks the object actually opened, not whatever the path names now.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // replaced meanwhile
    ::close(fd);
    return {};
  }
  // Every reader goes through the file from its start to its end.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return FileHandle(fd);
}

}  // namespace qx
