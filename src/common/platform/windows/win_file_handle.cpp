// Files through Windows handles.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "common/files/file_handle.h"
#include "common/files/file_ops.h"
#include "common/platform/windows/wide_text.h"

namespace qx {
namespace {

// native_ holds a HANDLE stored as an integer, as OpenRegularFile and the replacement code create
// it.
HANDLE Handle(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

// One call moves at most this much: ReadFile and WriteFile count in 32 bits.
constexpr std::size_t kMaxCall = 1u << 30;

}  // namespace

// A request larger than kMaxCall reads at most kMaxCall bytes; 0 means end of file, and -1 means
// an error with errno set.
std::int64_t FileHandle::Read(void* buffer, std::size_t size) {
  DWORD read = 0;
  if (!::ReadFile(Handle(native_), buffer, static_cast<DWORD>(std::min(size, kMaxCall)), &read, nullptr)) {
    windows::SetErrnoFromLastError();
    return -1;
  }
  return read;
}

// Calls Read until size bytes have arrived or the file ends, so a short count means end of file;
// an error returns -1 even when some bytes were already read.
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

// Writes in pieces of at most kMaxCall until every byte is taken; a write that accepts nothing is
// reported as a full disk.
bool FileHandle::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(Handle(native_), bytes.data(), static_cast<DWORD>(std::min(bytes.size(), kMaxCall)), &written,
                     nullptr)) {
      windows::SetErrnoFromLastError();
      return false;
    }
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

// Like WriteAll, but each piece goes to an explicit position in the OVERLAPPED structure. Example:
// offset 0x100000005 gives Offset 5 and OffsetHigh 1.
bool FileHandle::WriteAt(std::string_view bytes, std::int64_t offset) {
  while (!bytes.empty()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD written = 0;
    if (!::WriteFile(Handle(native_), bytes.data(), static_cast<DWORD>(std::min(bytes.size(), kMaxCall)), &written,
                     &at)) {
      windows::SetErrnoFromLastError();
      return false;
    }
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(written);
    offset += written;
  }
  return true;
}

// Reads length bytes of the source from offset, in blocks of 1 MiB, and writes each block with
// WriteAll at this handle's own current position; a source that ends before length gives EIO.
bool FileHandle::CopyFrom(const FileHandle& source, std::int64_t offset, std::int64_t length) {
  constexpr std::size_t kBlock = 1u << 20;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kBlock);
  while (length > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    const auto want = static_cast<DWORD>(std::min<std::int64_t>(length, kBlock));
    if (!::ReadFile(Handle(source.native_), buffer.get(), want, &read, &at)) {
      windows::SetErrnoFromLastError();
      return false;
    }
    if (read == 0) {
      errno = EIO;  // the source ended first
      return false;
    }
    if (!WriteAll(std::string_view(buffer.get(), read))) return false;
    offset += read;
    length -= read;
  }
  return true;
}

std::int64_t FileHandle::Size() const {
  LARGE_INTEGER size;
  // Gives -1 when the handle is closed or the size cannot be read.
  return IsOpen() && ::GetFileSizeEx(Handle(native_), &size) ? size.QuadPart : -1;
}

bool FileHandle::Flush() { return IsOpen() && ::FlushFileBuffers(Handle(native_)); }

bool FileHandle::Close() {
  if (!IsOpen()) return false;
  const bool ok = ::CloseHandle(Handle(native_));
  // The handle is marked closed even when CloseHandle fails, so a second Close returns false
  // instead of closing it again.
  native_ = kNone;
  return ok;
}

// An empty path, like every failed check below, gives a handle that is not open.
FileHandle OpenRegularFile(const std::string& hostPath) {
  if (hostPath.empty()) return {};
  // Others may go on reading, writing or renaming it, as on Linux.
  const HANDLE file = ::CreateFileW(windows::WidePath(hostPath).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  FileHandle handle(reinterpret_cast<std::intptr_t>(file));
  // A pipe, a console or a device is no file to read whole.
  if (::GetFileType(file) != FILE_TYPE_DISK) return {};
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  return handle;
}

}  // namespace qx
