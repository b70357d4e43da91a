#pragma once
// What the sync asks of a file on the host: whether two paths are one entry, their
// times, and whether two files hold the same bytes.
#include <cstdint>
#include <optional>
#include <string>

namespace qx {

struct FileFacts {
  bool folder = false;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;  // last write, whole seconds
  std::uint64_t device = 0, inode = 0;
};

// The entry at a host path (links followed); nullopt when there is none.
std::optional<FileFacts> FactsOf(const std::string& hostPath);

// Both are the same entry of the file system (device and inode), however the paths are
// spelled.
bool SameEntry(const FileFacts& a, const FileFacts& b);

// Two regular files of the same length with the same bytes, read side by side in blocks;
// false when either cannot be read to its end.
bool SameFileBytes(const std::string& hostA, const std::string& hostB);

}  // namespace qx
