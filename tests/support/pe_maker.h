#pragma once
// Small PE images made in memory, with resources: a version resource built from string
// tables, icon groups of solid-colour icons.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qx::test {

struct StringTable {
  std::u16string key;  // language and code page, "080404b0"
  std::vector<std::pair<std::u16string, std::u16string>> strings;
};

struct VersionInfo {
  std::vector<StringTable> tables;
  std::vector<std::uint32_t> translations;  // language | code page << 16; none: no VarFileInfo
};

// The VS_VERSIONINFO block.
std::string MakeVersionBlock(const VersionInfo& info);

// A PE32 (or PE32+) image with one .rsrc section holding the block as its RT_VERSION
// resource; an empty block gives an image without resources.
std::string MakePeImage(const std::string& versionBlock, bool pe32Plus = false);

// One resource: type, numeric id, data (language 0804).
struct PeResource {
  std::uint32_t type = 0;
  std::uint32_t id = 0;
  std::string data;
};

// A PE32 (or PE32+) image whose .rsrc section holds the resources (none: no resources).
std::string MakePeImageWithResources(const std::vector<PeResource>& resources, bool pe32Plus = false);

// One icon image: size x size pixels of one colour (0xAARRGGBB), 32 bits per pixel, with
// a transparent frame of the given width.
struct IconImage {
  int size = 32;
  std::uint32_t argb = 0xFFFF0000;
  int transparentFrame = 0;
};

// An icon group (RT_GROUP_ICON, id groupId) naming one RT_ICON resource per image (ids
// from firstIconId on), the images as bottom-up device-independent bitmaps with their mask.
std::vector<PeResource> MakeIconResources(const std::vector<IconImage>& images, std::uint32_t groupId = 1,
                                          std::uint32_t firstIconId = 1);

}  // namespace qx::test
