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

// One resource: type, numeric id or name, data, language.
struct PeResource {
  std::uint32_t type = 0;
  std::uint32_t id = 0;
  std::string data;
  std::u16string name;  // not empty: a named resource (id unused)
  std::uint32_t language = 0x0804;
};

// A PE32 (or PE32+) image whose .rsrc section holds the resources (none: no resources).
std::string MakePeImageWithResources(const std::vector<PeResource>& resources, bool pe32Plus = false);

// An executable laid out as linkers do (FileAlignment 0x200, SectionAlignment 0x1000):
// .text, then .rsrc holding the resources, optionally a .reloc section behind it (named by
// the relocation directory) and a .data section behind those, then the overlay.
struct PeLayout {
  std::vector<PeResource> resources;
  bool pe32Plus = false;
  bool relocationAfterResources = false;
  bool sectionAfterResources = false;
  bool headerRoom = true;    // false: the section table ends where the headers end
  std::string overlay;       // bytes behind the last section
  bool certificate = false;  // the certificate directory names the overlay
  bool checkSum = false;     // the header carries the image's checksum
};
std::string MakePeFile(const PeLayout& layout);

// The PE checksum of an image whose CheckSum field is at checkSumAt (counted as zero).
std::uint32_t PeCheckSum(const std::string& image, std::size_t checkSumAt);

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

// An .ico file of the images (ICONDIR, entries, then the DIBs in order); with
// zeroPlanesAndBits the entries leave planes and bit count 0, as some editors write them.
std::string MakeIcoFile(const std::vector<IconImage>& images, bool zeroPlanesAndBits = false);

// The resources of a launcher executable: the icon group MAINICON (named, in the given
// language) of a 32- and a 16-pixel icon (ids 1, 2), a second group (id 7) of one 48-pixel
// icon (id 3), a string table (RT_STRING 1), named RCDATA "CONFIG" and a version resource
// whose FileDescription is "登录器".
std::vector<PeResource> MakeLauncherResources(std::uint32_t mainIconLanguage = 0x0804, bool withMainIcon = true);

}  // namespace qx::test
