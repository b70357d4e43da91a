#pragma once
// Icon files (.ico) and the icon groups (RT_GROUP_ICON) that name their images in an
// executable's resources.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// One image of an icon: the directory entry's fields and the image's bytes (a DIB or a
// PNG).
struct IconImage {
  std::uint8_t width = 0, height = 0, colorCount = 0;
  std::uint16_t planes = 0, bitCount = 0;
  std::string data;
  bool operator==(const IconImage&) const = default;
};

// The images of an .ico file: an ICONDIR (reserved 0, type 1, at least one entry) whose
// entries' bytes all lie inside the file. Planes and bit count the file gives as 0 are
// taken from the image (the DIB header, or a PNG's IHDR). nullopt for anything else.
std::optional<std::vector<IconImage>> ParseIconFile(std::string_view file);

// An .ico file holding the images, in their order.
std::string MakeIconFile(const std::vector<IconImage>& images);

// An icon group naming the images under the resource ids, in their order.
std::string MakeIconGroup(const std::vector<IconImage>& images, const std::vector<std::uint16_t>& ids);

// The entries of an icon group: each image's fields (data left empty) with its id.
struct IconGroupEntry {
  IconImage image;
  std::uint16_t id = 0;
};
// nullopt when the group is malformed (not type 1, entries beyond its bytes).
std::optional<std::vector<IconGroupEntry>> ParseIconGroup(std::string_view group);

}  // namespace qx
