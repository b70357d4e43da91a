/*
 * Builds executable images with icon and version resources and checks that IconFileOfImage picks
 * the group image closest to the asked size. It must return that image as a one-image .ico file,
 * which ReadIco parses back to its width and first pixel. Images without a usable icon group must
 * give an empty string.
 */
#include "common/pe/icon_resource.h"

#include <gtest/gtest.h>

#include "common/pe/pe_resources.h"
#include "common/pe/version_resource.h"
#include "support/pe_maker.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::IconImage;
using test::MakeIconResources;
using test::MakePeImageWithResources;
using test::PeResource;

// The optional read is dereferenced at once, so callers must first check that the offset is in
// range.
std::uint32_t U32(const std::string& bytes, std::size_t at) { return *LittleEndianBytes{bytes}.U32(at); }

// The width and the first pixel (BGRA of the DIB after its 40-byte header) of an .ico
// file of one image.
struct IcoImage {
  int width = -1;
  std::uint32_t firstPixel = 0;
};

IcoImage ReadIco(const std::string& ico) {
  // 22 bytes cover the 6-byte header and one 16-byte directory entry, and 44 cover the 40-byte
  // bitmap header and one pixel. The header must give reserved 0, type 1 (icon) and one image.
  if (ico.size() < 22 + 44 || ico.compare(0, 6, std::string("\0\0\1\0\1\0", 6)) != 0) return {};
  const std::uint32_t size = U32(ico, 14), offset = U32(ico, 18);
  // The image must start right after the directory and fill the rest of the file. Otherwise the
  // default IcoImage, with width -1, makes the comparisons fail.
  if (offset != 22 || size != ico.size() - 22) return {};
  // A width byte of 0 stands for 256 in the .ico format.
  const int width = static_cast<unsigned char>(ico[6]);
  return {width == 0 ? 256 : width, U32(ico, offset + 40)};
}

struct ChoiceCase {
  const char* label;
  std::vector<IconImage> images;
  int asked;
  IcoImage expected;
};

class IconChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(IconChoice, TakesTheImageClosestInSizeWithItsOwnBytes) {
  const ChoiceCase& c = GetParam();
  const std::string image = MakePeImageWithResources(MakeIconResources(c.images, 7, 3));
  const IcoImage ico = ReadIco(IconFileOfImage(image, c.asked));
  EXPECT_EQ(ico.width, c.expected.width);
  EXPECT_EQ(ico.firstPixel, c.expected.firstPixel);
}

// Asking 40 from 16 and 48: 16 is 24 away and 48 only 8, so 48 wins. Asking 200: 256 is 56 away
// and 16 is 184 away, so the 256 image comes back with width byte 0.
INSTANTIATE_TEST_SUITE_P(
    Groups, IconChoice,
    testing::Values(ChoiceCase{"OneImage", {{32, 0xFFFF0000}}, 32, {32, 0xFFFF0000}},
                    ChoiceCase{"ExactSizeAmongOthers",
                               {{16, 0xFF00FF00}, {32, 0xFF0000FF}, {48, 0xFFFFFF00}},
                               32,
                               {32, 0xFF0000FF}},
                    ChoiceCase{"NearestWhenNoneFits", {{16, 0xFF00FF00}, {48, 0xFFFFFF00}}, 40, {48, 0xFFFFFF00}},
                    ChoiceCase{"LargeIconsCount256", {{256, 0xFF123456}, {16, 0xFF00FF00}}, 200, {256, 0xFF123456}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.label); });

TEST(IconResource, ImagesWithoutAUsableIconGiveNothing) {
  std::vector<PeResource> noIcon = MakeIconResources({{32, 0xFFFF0000}});
  noIcon.erase(noIcon.begin());  // the group names an RT_ICON that is not there
  std::vector<PeResource> notAnIcon = MakeIconResources({{32, 0xFFFF0000}});
  notAnIcon.back().data[2] = 2;  // a cursor group
  const std::string cases[] = {
      MakePeImageWithResources({}),
      MakePeImageWithResources(noIcon),
      MakePeImageWithResources(notAnIcon),
      MakePeImageWithResources({{14, 1, std::string("\0\0\1\0\5\0", 6)}}),  // five entries promised, none there
      "MZ not an image",
      "",
  };
  for (const std::string& image : cases) EXPECT_EQ(IconFileOfImage(image, 32), "") << image.size();
}

TEST(IconResource, VersionAndIconResourcesLiveSideBySide) {
  std::vector<PeResource> resources = MakeIconResources({{32, 0xFFFF0000}});
  resources.push_back({16, 1, test::MakeVersionBlock({{{u"080404b0", {{u"FileDescription", u"地图编辑器"}}}}, {}})});
  const std::string image = MakePeImageWithResources(resources, true);
  EXPECT_EQ(ReadIco(IconFileOfImage(image, 32)).firstPixel, 0xFFFF0000u);
  EXPECT_EQ(VersionResourceString(VersionResourceOfImage(image), "FileDescription"), "地图编辑器");

  test::TempDir folder;
  folder.Write("MapEdit.exe", image);
  // Reading from disk gives the same bytes as reading from memory, and a missing file gives an
  // empty string.
  EXPECT_EQ(ReadIconFile(folder / "MapEdit.exe", 32), IconFileOfImage(image, 32));
  EXPECT_EQ(ReadIconFile(folder / "missing.exe", 32), "");
}

}  // namespace
}  // namespace qx
