#include "common/pe/pe_resources.h"

#include <algorithm>

#include "common/pe/pe_headers.h"

namespace qx {
namespace {

constexpr std::uint32_t kSubdirectoryFlag = 0x80000000u;

// An entry of a resource directory: the offset it points at (relative to the resource
// base) and whether that is a sub-directory.
struct DirectoryTarget {
  bool found = false;
  std::uint32_t offset = 0;
  bool subdirectory = false;
};

// The first entry of the directory at `at`, or the first with the given id.
DirectoryTarget DirectoryEntry(const LittleEndianBytes& image, std::size_t base, std::size_t at,
                               std::optional<std::uint32_t> id) {
  const auto named = image.U16(at + 12), ids = image.U16(at + 14);
  if (!named || !ids) return {};
  const unsigned total = unsigned{*named} + *ids;
  for (unsigned i = 0; i < total; ++i) {
    const std::size_t entry = at + 16 + std::size_t{i} * 8;
    const auto name = image.U32(entry), target = image.U32(entry + 4);
    if (!name || !target) return {};
    if (id && ((*name & kSubdirectoryFlag) != 0 || *name != *id)) continue;
    const std::uint32_t offset = *target & ~kSubdirectoryFlag;
    if (base + offset >= image.data.size()) return {};
    return {true, offset, (*target & kSubdirectoryFlag) != 0};
  }
  return {};
}

}  // namespace

std::string_view ResourceOfImage(std::string_view data, std::uint32_t type, std::optional<std::uint32_t> id) {
  const std::optional<PeHeaders> headers = ReadPeHeaders(data);
  if (!headers) return {};
  const LittleEndianBytes image{data};
  const std::optional<std::size_t> directory = headers->DirectoryAt(kResourceDirectory);
  const auto resourceRva = directory ? image.U32(*directory) : std::nullopt;
  if (!resourceRva || *resourceRva == 0) return {};
  const auto base = headers->FileOffsetOf(*resourceRva);
  if (!base) return {};

  // the type, then the id (or the first name), then the first language
  DirectoryTarget entry = DirectoryEntry(image, *base, *base, type);
  if (entry.found && entry.subdirectory) entry = DirectoryEntry(image, *base, *base + entry.offset, id);
  if (entry.found && entry.subdirectory) entry = DirectoryEntry(image, *base, *base + entry.offset, std::nullopt);
  if (!entry.found || entry.subdirectory) return {};
  const auto dataRva = image.U32(*base + entry.offset), size = image.U32(*base + entry.offset + 4);
  if (!dataRva || !size) return {};
  const auto at = headers->FileOffsetOf(*dataRva);
  if (!at) return {};
  return data.substr(*at, std::min<std::size_t>(*size, data.size() - *at));
}

}  // namespace qx
