/*
 * Whole-file operations on Windows-form or host paths: each call resolves its path with
 * ResolveHostPath and acts on the host entry. Reads open only regular files and are bounded by a
 * byte limit. Writes go through FileReplacement, so the target changes only when Commit succeeds.
 */
#include "common/files/file_ops.h"

#include "common/files/file_handle.h"
#include "common/files/file_replacement.h"
#include "common/filesys/host_entry.h"
#include "common/paths/host_path.h"
#include "common/text/gbk.h"

namespace qx {

bool FileExists(const std::string& path) { return HostEntryFacts(ResolveHostPath(path)).Exists(); }

bool RemoveFile(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  // By the check below, a link is removed even when read-only; only a plain read-only file is
  // kept.
  const EntryFacts entry = HostEntryFacts(host, false);
  // A read-only file stands for the Windows read-only attribute: it is never removed.
  if (!entry.Exists() || entry.IsFolder() || (!entry.IsLink() && entry.readOnly)) return false;
  return RemoveHostFile(host);
}

ReadResult CheckReadable(const std::string& path, std::int64_t limit) {
  const FileHandle file = OpenRegularFile(ResolveHostPath(path));
  const std::int64_t size = file.Size();
  if (size < 0) return ReadResult::kUnreadable;
  // A size equal to limit still reads; only more than limit bytes is kTooLarge.
  return size > limit ? ReadResult::kTooLarge : ReadResult::kRead;
}

ReadResult ReadFileBytes(const std::string& path, std::string& bytes, std::int64_t limit) {
  bytes.clear();
  FileHandle file = OpenRegularFile(ResolveHostPath(path));
  const std::int64_t size = file.Size();
  if (size < 0) return ReadResult::kUnreadable;
  if (size > limit) return ReadResult::kTooLarge;
  // Reserving the reported size saves regrowth, but the loop still reads until Read answers 0.
  if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
  char buffer[65536];
  for (;;) {
    const std::int64_t n = file.Read(buffer, sizeof buffer);
    if (n == 0) return ReadResult::kRead;
    if (n < 0) break;
    // A file that grows while it is read (or reports no size) is still bounded.
    if (static_cast<std::int64_t>(bytes.size()) + n > limit) {
      // Checked before the append, so bytes never hold more than limit: with limit 100 and 90
      // bytes held, a 20-byte block ends here.
      bytes.clear();
      return ReadResult::kTooLarge;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  // A read error empties bytes, so a failure never hands back part of a file.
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
  // The result is dropped because ReadFileBytes has already emptied bytes on every failure.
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
  // Returning before Commit leaves the target untouched, and the replacement's destructor abandons
  // the temporary file.
  for (std::string_view block : blocks)
    if (!replacement.File().WriteAll(block)) return false;
  return replacement.Commit();
}

bool MakeFolderPath(const std::string& path) {
  if (CharCount(path) < 3) return false;
  bool first = true;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // The first separator is skipped, so "C:\a\b" creates "C:\a" and then "C:\a\b", never "C:".
    if (path[i] != '\\' && path[i] != '/') continue;
    if (first) {
      first = false;
      continue;
    }
    const std::string host = ResolveHostPath(path.substr(0, i));
    // The result of each creation is ignored; only the final IsFolder check decides the answer.
    if (!host.empty()) MakeHostFolder(host);
  }
  const std::string host = ResolveHostPath(path);
  if (host.empty()) return false;
  MakeHostFolder(host);
  return HostEntryFacts(host).IsFolder();
}

std::int64_t FileSize(const std::string& path) {
  const EntryFacts entry = HostEntryFacts(ResolveHostPath(path));
  if (!entry.Exists()) return -1;
  // A folder reports 0, not its entry's size.
  return entry.IsFolder() ? 0 : entry.size;
}

}  // namespace qx
