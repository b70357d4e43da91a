// Replacing files on Windows: the temporary file is flushed (FlushFileBuffers) and moved
// over the target with MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
// which returns only when the rename is on the disk.
#include <windows.h>

#include <cerrno>
#include <random>

#include "common/files/file_replacement.h"
#include "common/filesys/host_entry.h"
#include "common/paths/host_path.h"
#include "common/platform/windows/wide_text.h"

namespace qx {
namespace {

using windows::WidePath;

// The file a write must replace: a link is followed so the link stays a link.
std::string ReplacementTarget(const std::string& hostPath) {
  if (HostEntryFacts(hostPath, false).IsLink()) {
    const std::string real = RealHostPath(hostPath);
    if (!real.empty()) return real;
  }
  return hostPath;
}

std::string TemporaryName(const std::string& target) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const std::size_t slash = target.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "." + name.substr(0, 64) + ".qx-" + std::to_string(random() % 1000000000) + ".tmp";
}

}  // namespace

// MOVEFILE_WRITE_THROUGH already waits for the rename to reach the disk.
bool FlushFolderOf(const std::string&) { return true; }

bool FileReplacement::Begin(const std::string& path) {
  Abandon();
  const std::string host = ResolveHostPath(path);
  if (host.empty()) return false;
  target_ = ReplacementTarget(host);
  const EntryFacts old = HostEntryFacts(target_);
  existed_ = old.Exists();
  // Only a plain file is replaced, and never one with the read-only attribute.
  if (existed_ && (!old.IsFile() || old.readOnly)) return false;
  oldMode_ = FILE_ATTRIBUTE_NORMAL;
  if (existed_) {
    const DWORD attributes = ::GetFileAttributesW(WidePath(target_).c_str());
    // Hidden, system and archive marks carry over to the new file.
    if (attributes != INVALID_FILE_ATTRIBUTES)
      oldMode_ = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    if (oldMode_ == 0) oldMode_ = FILE_ATTRIBUTE_NORMAL;
  }
  for (int attempt = 0; attempt < 8 && !file_.IsOpen(); ++attempt) {
    temporary_ = TemporaryName(target_);
    const HANDLE handle = ::CreateFileW(WidePath(temporary_).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) file_ = FileHandle(reinterpret_cast<std::intptr_t>(handle));
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!file_.IsOpen()) temporary_.clear();
  return file_.IsOpen();
}

bool FileReplacement::Commit() {
  if (!file_.IsOpen()) return false;
  // The new bytes reach the disk before the name points at them.
  bool ok = file_.Flush();
  ok = file_.Close() && ok;
  if (ok && existed_) ::SetFileAttributesW(WidePath(temporary_).c_str(), oldMode_);
  if (ok)
    ok = ::MoveFileExW(WidePath(temporary_).c_str(), WidePath(target_).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) {
    windows::SetErrnoFromLastError();
    Abandon();
    return false;
  }
  temporary_.clear();
  return true;
}

void FileReplacement::Abandon() {
  file_.Close();
  if (!temporary_.empty()) ::DeleteFileW(WidePath(temporary_).c_str());
  temporary_.clear();
}

}  // namespace qx
