// Copying a file on Windows: CopyFileExW into a temporary file beside the destination
// (attributes and times come along), flushed, then moved into place.
#include <windows.h>

#include <random>

#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/host_entry.h"
#include "common/paths/host_path.h"
#include "common/platform/windows/wide_text.h"

namespace qx {
namespace {

using windows::WidePath;

std::string TemporaryBeside(const std::string& target) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const std::size_t slash = target.find_last_of("/\\");
  return target.substr(0, slash + 1) + ".qx-copy-" + std::to_string(random() % 1000000000) + ".tmp";
}

bool FlushFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  if (readOnly) ::SetFileAttributesW(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool ok = handle != INVALID_HANDLE_VALUE && ::FlushFileBuffers(handle);
  if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  if (readOnly) ::SetFileAttributesW(path.c_str(), attributes);
  return ok;
}

}  // namespace

bool CopyFileTo(const std::string& source, const std::string& destination, bool failIfExists) {
  const std::string from = ResolveHostPath(source);
  const std::string to = ResolveHostPath(destination);
  if (from.empty() || to.empty()) return false;
  const EntryFacts existing = HostEntryFacts(to, false);
  // A read-only destination is never replaced, nor a link or anything but a plain file.
  if (existing.Exists() && (failIfExists || !existing.IsFile() || existing.readOnly)) return false;
  if (!OpenRegularFile(from).IsOpen()) return false;  // a pipe or device is never copied
  const std::string temporary = TemporaryBeside(to);
  const std::wstring wideTemporary = WidePath(temporary);
  bool ok =
      ::CopyFileExW(WidePath(from).c_str(), wideTemporary.c_str(), nullptr, nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS);
  const bool made = ok;
  ok = ok && FlushFile(wideTemporary);  // the bytes are on the disk before the name points at them
  if (ok)
    ok = ::MoveFileExW(wideTemporary.c_str(), WidePath(to).c_str(),
                       (failIfExists ? 0 : MOVEFILE_REPLACE_EXISTING) | MOVEFILE_WRITE_THROUGH);
  if (made && !ok) {
    ::SetFileAttributesW(wideTemporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(wideTemporary.c_str());
  }
  return ok;
}

}  // namespace qx
