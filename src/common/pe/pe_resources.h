#pragma once
// The resources of a PE image (a Windows executable), read from its bytes: the walk from
// the resource directory to one resource's data, shared by the version and icon readers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// Little-endian reads that answer nullopt outside the bytes.
struct LittleEndianBytes {
  std::string_view data;

  std::optional<std::uint16_t> U16(std::size_t at) const {
    if (at > data.size() || data.size() - at < 2) return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1])
                                                                                 << 8);
  }
  std::optional<std::uint32_t> U32(std::size_t at) const {
    const auto low = U16(at), high = U16(at + 2);
    if (!low || !high || at + 2 < at) return std::nullopt;
    return static_cast<std::uint32_t>(*low) | static_cast<std::uint32_t>(*high) << 16;
  }
};

// Little-endian writes: appended to the bytes, or over bytes already there.
inline void AppendLe16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
inline void AppendLe32(std::string& out, std::uint32_t value) {
  AppendLe16(out, value & 0xFFFF);
  AppendLe16(out, value >> 16);
}
inline void StoreLe16(std::string& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}
inline void StoreLe32(std::string& out, std::size_t at, std::uint32_t value) {
  StoreLe16(out, at, value & 0xFFFF);
  StoreLe16(out, at + 2, value >> 16);
}

// Resource types the tool reads.
inline constexpr std::uint32_t kIconResourceType = 3;        // RT_ICON
inline constexpr std::uint32_t kIconGroupResourceType = 14;  // RT_GROUP_ICON
inline constexpr std::uint32_t kVersionResourceType = 16;    // RT_VERSION

// The data of a resource: of the type, the entry with the numeric id (the first entry,
// named or numbered, when no id is given), its first language. Empty when the image has no
// such resource or is not a well-formed PE image (PE32 or PE32+).
std::string_view ResourceOfImage(std::string_view image, std::uint32_t type,
                                 std::optional<std::uint32_t> id = std::nullopt);

}  // namespace qx
