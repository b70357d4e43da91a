/*
 * Converts between the .ico file form, the icon-group form used in executable resources, and lists
 * of IconImage. Both forms start with the same six-byte header, and their entries share eight
 * leading bytes, written by PutFields and read by ReadFields. A file entry then holds the image's
 * size and file offset, while a group entry holds its size and a 16-bit resource id. Parsing
 * checks that every entry lies in the bytes before reading it.
 */
#include "common/pe/icon_file.h"

#include "common/pe/pe_resources.h"

namespace qx {
namespace {

// These sizes fix where entry i starts: 6 + 16·i in a file, 6 + 14·i in a group.
constexpr std::size_t kHeader = 6;       // reserved, type, count
constexpr std::size_t kFileEntry = 16;   // ICONDIRENTRY
constexpr std::size_t kGroupEntry = 14;  // GRPICONDIRENTRY
constexpr std::uint16_t kIconType = 1;

std::string Header(std::size_t count) {
  std::string out;
  AppendLe16(out, 0);
  AppendLe16(out, kIconType);
  AppendLe16(out, static_cast<std::uint32_t>(count));
  return out;
}

// The eight bytes both directory forms share: width, height, colours, reserved, planes,
// bit count.
void PutFields(std::string& out, const IconImage& image) {
  out += static_cast<char>(image.width);
  out += static_cast<char>(image.height);
  out += static_cast<char>(image.colorCount);
  out += '\0';
  AppendLe16(out, image.planes);
  AppendLe16(out, image.bitCount);
}

// Callers have checked that the whole entry lies in the bytes, so the U16 reads are dereferenced
// without a check. The reserved byte at +3 is skipped.
IconImage ReadFields(const LittleEndianBytes& bytes, std::size_t at) {
  IconImage image;
  image.width = static_cast<std::uint8_t>(bytes.data[at]);
  image.height = static_cast<std::uint8_t>(bytes.data[at + 1]);
  image.colorCount = static_cast<std::uint8_t>(bytes.data[at + 2]);
  image.planes = *bytes.U16(at + 4);
  image.bitCount = *bytes.U16(at + 6);
  return image;
}

// Planes and bits per pixel the image itself declares: a PNG's IHDR (one plane; bit
// depth times the channels of its colour type), or the DIB's BITMAPINFOHEADER.
void FillFromImage(IconImage& image) {
  const std::string_view data = image.data;
  // IHDR follows the 8-byte signature, its 4-byte length and 4-byte type, and its width and
  // height, so bit depth is byte 24 and colour type is byte 25. For example, colour type 6 with
  // depth 8 gives 4 × 8 = 32 bits.
  if (data.starts_with("\x89PNG\r\n\x1a\n") && data.size() >= 26) {
    const int depth = static_cast<unsigned char>(data[24]), colorType = static_cast<unsigned char>(data[25]);
    const int channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    if (image.planes == 0) image.planes = 1;
    if (image.bitCount == 0) image.bitCount = static_cast<std::uint16_t>(depth * channels);
    return;
  }
  const LittleEndianBytes dib{data};
  // In a BITMAPINFOHEADER, planes sit at 12 and the bit count at 14. When the DIB is too short,
  // U16 gives nothing and the fields stay 0. Only fields the entry gave as 0 are filled.
  const auto planes = dib.U16(12), bitCount = dib.U16(14);
  if (image.planes == 0 && planes) image.planes = *planes;
  if (image.bitCount == 0 && bitCount) image.bitCount = *bitCount;
}

}  // namespace

std::optional<std::vector<IconImage>> ParseIconFile(std::string_view file) {
  const LittleEndianBytes bytes{file};
  const auto reserved = bytes.U16(0), type = bytes.U16(2), count = bytes.U16(4);
  if (!reserved || *reserved != 0 || *type != kIconType || *count == 0) return std::nullopt;
  // Checking the whole directory once makes every entry read in the loop lie in the file.
  if (kHeader + std::size_t{*count} * kFileEntry > file.size()) return std::nullopt;
  std::vector<IconImage> images;
  for (std::size_t i = 0; i < *count; ++i) {
    const std::size_t at = kHeader + i * kFileEntry;
    IconImage image = ReadFields(bytes, at);
    const std::uint32_t size = *bytes.U32(at + 8), offset = *bytes.U32(at + 12);
    // Compared by subtraction, so offset + size cannot wrap. For example, offset 100 and size 50
    // in a 140-byte file leaves 40 < 50 and is rejected.
    if (size == 0 || offset > file.size() || file.size() - offset < size) return std::nullopt;
    image.data.assign(file.substr(offset, size));
    FillFromImage(image);
    images.push_back(std::move(image));
  }
  return images;
}

std::string MakeIconFile(const std::vector<IconImage>& images) {
  std::string out = Header(images.size());
  // Image data starts after the header and all entries. With two images, the first starts at 6 +
  // 32 = 38 and the second at 38 plus the first's size.
  std::size_t offset = kHeader + images.size() * kFileEntry;
  for (const IconImage& image : images) {
    PutFields(out, image);
    AppendLe32(out, static_cast<std::uint32_t>(image.data.size()));
    AppendLe32(out, static_cast<std::uint32_t>(offset));
    offset += image.data.size();
  }
  // The data is appended in the same order as the entries, so each offset written above is where
  // its bytes land.
  for (const IconImage& image : images) out += image.data;
  return out;
}

// ids is indexed by image, so it needs at least as many ids as there are images.
std::string MakeIconGroup(const std::vector<IconImage>& images, const std::vector<std::uint16_t>& ids) {
  std::string out = Header(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    PutFields(out, images[i]);
    AppendLe32(out, static_cast<std::uint32_t>(images[i].data.size()));
    AppendLe16(out, ids[i]);
  }
  return out;
}

// The reserved word is not checked here. A count of 0 gives an empty list, not nullopt.
std::optional<std::vector<IconGroupEntry>> ParseIconGroup(std::string_view group) {
  const LittleEndianBytes bytes{group};
  const auto type = bytes.U16(2), count = bytes.U16(4);
  if (!type || !count || *type != kIconType || kHeader + std::size_t{*count} * kGroupEntry > group.size())
    return std::nullopt;
  std::vector<IconGroupEntry> entries;
  for (std::size_t i = 0; i < *count; ++i) {
    const std::size_t at = kHeader + i * kGroupEntry;
    // The id sits at +12, after the eight shared bytes and the 4-byte size, which is not read
    // back.
    entries.push_back({ReadFields(bytes, at), *bytes.U16(at + 12)});
  }
  return entries;
}

}  // namespace qx
