#include "sync/file_facts.h"

#include <cstring>
#include <vector>

#include "common/files/file_ops.h"
#include "common/filesys/host_entry.h"

namespace qx {
namespace {

constexpr std::size_t kBlock = 1 << 16;

}  // namespace

std::optional<FileFacts> FactsOf(const std::string& hostPath) {
  const EntryFacts entry = HostEntryFacts(hostPath);
  if (!entry.Exists()) return std::nullopt;
  FileFacts facts;
  facts.folder = entry.IsFolder();
  facts.size = entry.size;
  facts.modifiedSeconds = entry.modifiedSeconds;
  facts.device = entry.device;
  facts.inode = entry.fileId;
  return facts;
}

bool SameEntry(const FileFacts& a, const FileFacts& b) { return a.device == b.device && a.inode == b.inode; }

bool SameFileBytes(const std::string& hostA, const std::string& hostB) {
  FileHandle a = OpenRegularFile(hostA);  // a pipe is never waited on
  FileHandle b = OpenRegularFile(hostB);
  const std::int64_t sizeA = a.Size(), sizeB = b.Size();
  if (sizeA < 0 || sizeB < 0 || sizeA != sizeB) return false;
  std::vector<char> left(kBlock), right(kBlock);
  for (;;) {
    const std::int64_t n = a.ReadFull(left.data(), kBlock);
    const std::int64_t m = b.ReadFull(right.data(), kBlock);
    if (n < 0 || m < 0 || n != m) return false;
    if (n == 0) return true;
    if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(n)) != 0) return false;
  }
}

}  // namespace qx
