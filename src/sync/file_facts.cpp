#include "sync/file_facts.h"

#include <cstring>
#include <memory>

#include "common/files/file_ops.h"
#include "common/filesys/host_entry.h"

namespace qx {
namespace {

// Large enough that a block costs few calls, small enough that the source block and one
// copy block stay in a core's cache while they are compared.
constexpr std::size_t kBlock = std::size_t{1} << 17;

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

std::vector<bool> SameBytesAsSource(const std::string& sourceHost, const std::vector<std::string>& copyHosts,
                                    const std::function<bool()>& stopped) {
  std::vector<bool> same(copyHosts.size(), false);
  FileHandle source = OpenRegularFile(sourceHost);  // a pipe is never waited on
  const std::int64_t size = source.Size();
  if (size < 0) return same;
  // The copies still equal so far; one that cannot be opened or has another length is out.
  std::vector<FileHandle> copies(copyHosts.size());
  std::size_t equal = 0;
  for (std::size_t i = 0; i < copyHosts.size(); ++i) {
    copies[i] = OpenRegularFile(copyHosts[i]);
    if (copies[i].Size() == size) {
      ++equal;
    } else {
      copies[i].Close();
    }
  }
  const auto sourceBlock = std::make_unique_for_overwrite<char[]>(kBlock);
  const auto copyBlock = std::make_unique_for_overwrite<char[]>(kBlock);
  while (equal > 0) {
    if (stopped && stopped()) return same;
    const std::int64_t n = source.ReadFull(sourceBlock.get(), kBlock);
    if (n < 0) return same;
    // At the source's end a copy must end too: one more byte read must give none.
    const std::size_t want = n > 0 ? static_cast<std::size_t>(n) : 1;
    for (FileHandle& copy : copies) {
      if (!copy.IsOpen()) continue;
      const std::int64_t m = copy.ReadFull(copyBlock.get(), want);
      if (m != n || std::memcmp(sourceBlock.get(), copyBlock.get(), static_cast<std::size_t>(n)) != 0) {
        copy.Close();
        --equal;
      }
    }
    if (n == 0) break;
  }
  for (std::size_t i = 0; i < copies.size(); ++i) same[i] = copies[i].IsOpen();
  return same;
}

bool SameFileBytes(const std::string& hostA, const std::string& hostB) { return SameBytesAsSource(hostA, {hostB})[0]; }

}  // namespace qx
