#include "common/pe/pe_resources.h"

#include <algorithm>

namespace qx {
namespace {

constexpr std::uint32_t kSubdirectoryFlag = 0x80000000u;

// The file offset of a relative virtual address, through the section table.
std::optional<std::size_t> FileOffsetOf(const LittleEndianBytes& image, std::size_t sections, unsigned count,
                                        std::uint32_t rva) {
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t at = sections + std::size_t{i} * 40;
    const auto virtualSize = image.U32(at + 8), address = image.U32(at + 12), rawSize = image.U32(at + 16),
               rawAt = image.U32(at + 20);
    if (!virtualSize || !address || !rawSize || !rawAt) return std::nullopt;
    const std::uint64_t span = std::max(*virtualSize, *rawSize);
    if (rva >= *address && rva < std::uint64_t{*address} + span) {
      const std::uint64_t delta = rva - *address;
      if (delta >= *rawSize) return std::nullopt;  // only in memory, not in the file
      return static_cast<std::size_t>(*rawAt + delta);
    }
  }
  return std::nullopt;
}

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
  const LittleEndianBytes image{data};
  if (data.size() < 64 || data[0] != 'M' || data[1] != 'Z') return {};
  const std::size_t pe = *image.U32(0x3C);
  if (data.substr(std::min(pe, data.size()), 4) != std::string_view("PE\0\0", 4)) return {};
  const auto sectionCount = image.U16(pe + 6), optionalSize = image.U16(pe + 20), magic = image.U16(pe + 24);
  if (!sectionCount || !optionalSize || !magic || (*magic != 0x10B && *magic != 0x20B)) return {};
  const std::size_t directories = pe + 24 + (*magic == 0x20B ? 112 : 96);
  const auto directoryCount = image.U32(directories - 4);
  const auto resourceRva = image.U32(directories + 2 * 8);
  if (!directoryCount || *directoryCount < 3 || !resourceRva || *resourceRva == 0) return {};
  const std::size_t sections = pe + 24 + *optionalSize;
  const auto base = FileOffsetOf(image, sections, *sectionCount, *resourceRva);
  if (!base) return {};

  // the type, then the id (or the first name), then the first language
  DirectoryTarget entry = DirectoryEntry(image, *base, *base, type);
  if (entry.found && entry.subdirectory) entry = DirectoryEntry(image, *base, *base + entry.offset, id);
  if (entry.found && entry.subdirectory) entry = DirectoryEntry(image, *base, *base + entry.offset, std::nullopt);
  if (!entry.found || entry.subdirectory) return {};
  const auto dataRva = image.U32(*base + entry.offset), size = image.U32(*base + entry.offset + 4);
  if (!dataRva || !size) return {};
  const auto at = FileOffsetOf(image, sections, *sectionCount, *dataRva);
  if (!at || *at >= data.size()) return {};
  return data.substr(*at, std::min<std::size_t>(*size, data.size() - *at));
}

}  // namespace qx
