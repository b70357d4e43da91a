#pragma once
// Whole-file primitives. Paths are Windows-form or host paths (see ResolveHostPath).
// Every write replaces the file atomically: a temporary file in the same folder is
// written, flushed to the disk and renamed over the target, and the folder is flushed
// after the rename, so a failed or interrupted write, or a power loss, leaves the old file
// or the new one whole, never an empty one. None of these raise errors: they answer
// false, empty bytes or -1.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/files/file_handle.h"

namespace qx {

bool FileExists(const std::string& path);  // a file or a folder
bool RemoveFile(const std::string& path);  // a file, not a folder

// The most bytes a whole-file read takes: no text, configuration or program file the tool
// reads comes near it, and a link to a huge file or a device cannot exhaust the memory.
inline constexpr std::int64_t kReadLimit = std::int64_t{256} << 20;

// Only regular files are read, opened without blocking: a named pipe, socket, device or
// folder reads as unreadable and is never waited on.
enum class ReadResult { kRead, kUnreadable, kTooLarge };

// The file's bytes into bytes (emptied unless kRead); kTooLarge beyond limit bytes.
ReadResult ReadFileBytes(const std::string& path, std::string& bytes, std::int64_t limit = kReadLimit);
// What ReadFileBytes would answer, without reading: opened and looked at only.
ReadResult CheckReadable(const std::string& path, std::int64_t limit = kReadLimit);
// "文件过大：" + path, the notice for kTooLarge.
std::string TooLargeNotice(std::string_view path);
// The notice of a read that failed: TooLargeNotice for kTooLarge, else "cannot read " + path.
std::string ReadFailureText(ReadResult result, std::string_view path);

// The file's bytes; empty when it cannot be read (or is too large).
std::string ReadBytes(const std::string& path);
// CheckReadable(path) == kRead.
bool CanReadFile(const std::string& path);
// Like ReadBytes, but tells a missing or unreadable file apart from an empty one.
bool ReadBytesChecked(const std::string& path, std::string& bytes);

// Opens a host path for reading without blocking; not open unless it is a regular file.
FileHandle OpenRegularFile(const std::string& hostPath);

// Creates or replaces the file with the blocks one after the other, nothing added.
// False for an empty path, a missing folder (no folder is created), a read-only file
// or a failed write; the old file is then unchanged.
bool WriteBytes(const std::string& path, std::string_view bytes);
bool WriteBytes(const std::string& path, std::initializer_list<std::string_view> blocks);
bool WriteBytes(const std::string& path, std::span<const std::string_view> blocks);

// Creates every folder of the path (both separators; the part before the first separator,
// a drive or the root, is never created). True when the path is a folder afterwards.
// Paths of fewer than three characters are not touched.
bool MakeFolderPath(const std::string& path);

// Size of the directory entry, -1 when there is none.
std::int64_t FileSize(const std::string& path);

}  // namespace qx
