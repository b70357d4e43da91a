#pragma once
// What the sync asks of a file on the host: whether two paths are one entry, their
// times, and whether files hold the same bytes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// For each copy: a regular file of the source's length with the source's bytes. The source
// is read once, block by block, and each block compared with the same block of every copy
// still equal, so a copy is dropped at its first differing byte and the reading ends when
// none is left. A file that cannot be opened or read to its end is never equal; all are
// unequal when stopped() answers true between blocks.
std::vector<bool> SameBytesAsSource(const std::string& sourceHost, const std::vector<std::string>& copyHosts,
                                    const std::function<bool()>& stopped = {});

// Two regular files of the same length with the same bytes.
bool SameFileBytes(const std::string& hostA, const std::string& hostB);

}  // namespace qx
