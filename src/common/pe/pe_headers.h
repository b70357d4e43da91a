#pragma once
// The headers of a PE image (PE32 or PE32+) as far as the resource readers and the
// resource writer need them: where the optional header, the data directories and the
// section table lie, and the sections themselves.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qx {

struct PeSection {
  std::size_t headerAt = 0;  // offset of its 40-byte entry in the section table
  std::uint32_t virtualSize = 0, virtualAddress = 0, rawSize = 0, rawAt = 0, characteristics = 0;
};

struct PeHeaders {
  std::size_t peAt = 0;           // "PE\0\0"
  std::size_t optionalAt = 0;     // the optional header
  std::size_t directoriesAt = 0;  // data directory 0
  std::uint32_t directoryCount = 0;
  std::size_t sectionTableAt = 0;
  bool pe32Plus = false;
  std::uint32_t sectionAlignment = 0, fileAlignment = 0, sizeOfHeaders = 0;
  std::vector<PeSection> sections;  // in table order, sizes as the table gives them
  std::size_t fileSize = 0;

  // The file offset of a relative virtual address whose `size` bytes all lie in the raw
  // data of one section and in the file; nullopt otherwise.
  std::optional<std::size_t> FileOffsetOf(std::uint32_t rva, std::uint32_t size = 1) const;
  // Offset of data directory `index`'s address (its size follows); nullopt beyond the count.
  std::optional<std::size_t> DirectoryAt(unsigned index) const;
};

// Offsets in the optional header, the same for PE32 and PE32+.
inline constexpr std::size_t kSizeOfInitializedDataAt = 8;
inline constexpr std::size_t kSectionAlignmentAt = 32;
inline constexpr std::size_t kFileAlignmentAt = 36;
inline constexpr std::size_t kSizeOfImageAt = 56;
inline constexpr std::size_t kSizeOfHeadersAt = 60;
inline constexpr std::size_t kCheckSumAt = 64;
inline constexpr std::size_t kSectionHeaderSize = 40;

// Data directories the tools use.
inline constexpr unsigned kCertificateDirectory = 4;  // holds a file offset, not an address
inline constexpr unsigned kResourceDirectory = 2;
inline constexpr unsigned kRelocationDirectory = 5;

// The headers of an image: "MZ", "PE\0\0", a PE32 or PE32+ optional header and a section
// table that lie inside the bytes; nullopt otherwise.
std::optional<PeHeaders> ReadPeHeaders(std::string_view image);

}  // namespace qx
