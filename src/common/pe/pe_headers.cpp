/*
 * Reads the DOS stub pointer, the PE signature, the optional header and the section table into
 * offsets and values. Every field read is bounds-checked against the bytes. FileOffsetOf then maps
 * a relative address to a file offset through the first section whose raw data holds it, and
 * DirectoryAt gives where a data directory entry lies.
 */
#include "common/pe/pe_headers.h"

#include <algorithm>

#include "common/pe/pe_resources.h"

namespace qx {

std::optional<std::size_t> PeHeaders::FileOffsetOf(std::uint32_t rva, std::uint32_t size) const {
  for (const PeSection& s : sections) {
    // Computed in 64 bits so that rva + size cannot wrap.
    const std::uint64_t end = std::uint64_t{rva} + size;
    // For a section at 0x1000 with 0x200 raw bytes, rva 0x1100 with size 0x100 ends at 0x1200 and
    // fits, giving rawAt + 0x100.
    if (rva < s.virtualAddress || end > std::uint64_t{s.virtualAddress} + s.rawSize) continue;
    if (rva - s.virtualAddress >= std::max(s.virtualSize, s.rawSize)) continue;
    const std::uint64_t at = std::uint64_t{s.rawAt} + (rva - s.virtualAddress);
    // The first section that holds the range decides: if its raw bytes run past the file, no later
    // section is tried.
    if (at + size > fileSize) return std::nullopt;
    return static_cast<std::size_t>(at);
  }
  return std::nullopt;
}

std::optional<std::size_t> PeHeaders::DirectoryAt(unsigned index) const {
  if (index >= directoryCount) return std::nullopt;
  // Each directory is 8 bytes, an address then a size.
  return directoriesAt + std::size_t{index} * 8;
}

std::optional<PeHeaders> ReadPeHeaders(std::string_view data) {
  const LittleEndianBytes image{data};
  // The 64-byte DOS header holds the PE offset at 0x3C, so that read cannot fail.
  if (data.size() < 64 || data[0] != 'M' || data[1] != 'Z') return std::nullopt;
  PeHeaders h;
  h.peAt = *image.U32(0x3C);
  // Near the end of the data, substr gives fewer than 4 bytes, and the comparison fails.
  if (h.peAt >= data.size() || data.substr(h.peAt, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
  const auto sectionCount = image.U16(h.peAt + 6), optionalSize = image.U16(h.peAt + 20);
  // The optional header follows the 4-byte signature and the 20-byte file header.
  h.optionalAt = h.peAt + 24;
  const auto magic = image.U16(h.optionalAt);
  if (!sectionCount || !optionalSize || !magic || (*magic != 0x10B && *magic != 0x20B)) return std::nullopt;
  h.pe32Plus = *magic == 0x20B;
  // The data directories follow the count word at the end of the fixed optional-header fields,
  // which are 96 bytes for PE32 and 112 for PE32+.
  h.directoriesAt = h.optionalAt + (h.pe32Plus ? 112 : 96);
  const auto directoryCount = image.U32(h.directoriesAt - 4), sectionAlignment = image.U32(h.optionalAt + 32),
             fileAlignment = image.U32(h.optionalAt + 36), sizeOfHeaders = image.U32(h.optionalAt + 60);
  if (!directoryCount || !sectionAlignment || !fileAlignment || !sizeOfHeaders) return std::nullopt;
  // Directories beyond the optional header do not exist, whatever the count says.
  const std::size_t directoryRoom =
      h.directoriesAt <= h.optionalAt + *optionalSize ? (h.optionalAt + *optionalSize - h.directoriesAt) / 8 : 0;
  // For a PE32 optional header of 224 bytes, room is (224 − 96) / 8 = 16. If the optional header
  // is only 160 bytes, a count of 16 is cut to 8.
  h.directoryCount = static_cast<std::uint32_t>(std::min<std::size_t>(*directoryCount, directoryRoom));
  h.sectionAlignment = *sectionAlignment;
  h.fileAlignment = *fileAlignment;
  h.sizeOfHeaders = *sizeOfHeaders;
  h.sectionTableAt = h.optionalAt + *optionalSize;
  h.fileSize = data.size();
  // Once the whole table is known to lie in the bytes, the per-section reads below are
  // dereferenced without a check.
  if (h.sectionTableAt + std::size_t{*sectionCount} * kSectionHeaderSize > data.size()) return std::nullopt;
  for (unsigned i = 0; i < *sectionCount; ++i) {
    PeSection s;
    s.headerAt = h.sectionTableAt + std::size_t{i} * kSectionHeaderSize;
    s.virtualSize = *image.U32(s.headerAt + 8);
    s.virtualAddress = *image.U32(s.headerAt + 12);
    s.rawSize = *image.U32(s.headerAt + 16);
    s.rawAt = *image.U32(s.headerAt + 20);
    s.characteristics = *image.U32(s.headerAt + 36);
    h.sections.push_back(s);
  }
  return h;
}

}  // namespace qx
