/*
 * Extracts one icon from a PE image by looking up only the resources it needs. It takes the first
 * icon group, scores each entry against the size asked for, and wraps the chosen entry's RT_ICON
 * bytes in a one-image .ico. An entry that runs past the group's bytes empties the whole result
 * rather than being skipped.
 */
#include "common/pe/icon_resource.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "common/files/file_ops.h"
#include "common/pe/pe_resources.h"

namespace qx {
namespace {

constexpr std::size_t kGroupHeader = 6;  // reserved, type (1 = icon), count
constexpr std::size_t kGroupEntry = 14;  // GRPICONDIRENTRY
constexpr std::size_t kFileEntry = 16;   // ICONDIRENTRY
constexpr std::uint16_t kIconKind = 1;

struct GroupEntry {
  std::size_t at = 0;  // offset of the entry in the group
  int width = 0;       // 256 where the byte says 0
  int bitCount = 0;
  std::uint16_t id = 0;
};

std::optional<GroupEntry> ReadEntry(const LittleEndianBytes& group, std::size_t at) {
  const auto bitCount = group.U16(at + 6), id = group.U16(at + 12);
  if (!bitCount || !id) return std::nullopt;
  const int width = static_cast<unsigned char>(group.data[at]);
  // An ICO width byte of 0 stands for 256, so a 256-pixel image scores by its real distance.
  return GroupEntry{at, width == 0 ? 256 : width, *bitCount, *id};
}

// Closest width first, then the most colours.
bool Better(const GroupEntry& candidate, const GroupEntry& best, int size) {
  // For size 32, widths 32/8-bit, 32/32-bit and 48 score 0, 0 and 16, so 32/32-bit wins. Equal
  // entries keep the earlier one, because only a strictly greater bit count replaces it.
  const int distance = std::abs(candidate.width - size), bestDistance = std::abs(best.width - size);
  if (distance != bestDistance) return distance < bestDistance;
  return candidate.bitCount > best.bitCount;
}

}  // namespace

std::string IconFileOfImage(std::string_view image, int size) {
  // Without an id, this is the first group under the icon-group type, in its first language.
  const LittleEndianBytes group{ResourceOfImage(image, kIconGroupResourceType)};
  const auto kind = group.U16(2), count = group.U16(4);
  if (!kind || !count || *kind != kIconKind || *count == 0) return {};
  std::optional<GroupEntry> best;
  for (std::size_t i = 0; i < *count; ++i) {
    const std::optional<GroupEntry> entry = ReadEntry(group, kGroupHeader + i * kGroupEntry);
    if (!entry) return {};
    if (!best || Better(*entry, *best, size)) best = entry;
  }
  // best is set here because the count is non-zero and every entry was either read or made the
  // function return.
  const std::string_view pixels = ResourceOfImage(image, kIconResourceType, best->id);
  if (pixels.empty()) return {};

  std::string file;
  AppendLe16(file, 0);
  AppendLe16(file, kIconKind);
  AppendLe16(file, 1);
  // The group entry's first eight bytes have the same layout as an ICONDIRENTRY's, so they are
  // copied as they are.
  file.append(group.data.substr(best->at, 8));  // width, height, colours, reserved, planes, bit count
  AppendLe32(file, static_cast<std::uint32_t>(pixels.size()));
  // The single image lies right after the header and its one entry, at 6 + 16 = 22.
  AppendLe32(file, static_cast<std::uint32_t>(kGroupHeader + kFileEntry));
  file.append(pixels);
  return file;
}

std::string ReadIconFile(const std::string& path, int size) { return IconFileOfImage(ReadBytes(path), size); }

}  // namespace qx
