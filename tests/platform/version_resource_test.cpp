/*
 * Tests the version-resource reader: picking a string from the right string table, pulling the
 * resource out of PE images and files on disk, and surviving truncated or corrupt bytes. A version
 * block is built with MakeVersionBlock and usually wrapped into an image by MakePeImage. The image
 * is read back through VersionResourceOfImage, and VersionResourceString looks a name up in the
 * block. The parameterised cases run both the bare block and the wrapped image, so both paths must
 * give the same answer.
 */
#include <gtest/gtest.h>

#include "common/pe/version_resource.h"
#include "support/pe_maker.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::MakePeImage;
using test::MakeVersionBlock;
using test::StringTable;
using test::VersionInfo;

// Each table key is four hex digits of language and four of code page; all three tables use code
// page 04b0. Translation values are written as code page in the high word and language in the low
// word, so 0x04b00409 is code page 04b0 with language 0409.
const StringTable kChinese{u"080404b0", {{u"CompanyName", u"传奇工作室"}, {u"FileDescription", u"游戏引擎"}}};
const StringTable kEnglish{u"040904b0", {{u"FileDescription", u"Game engine"}, {u"ProductName", u"M2Server"}}};
const StringTable kJapanese{u"041104b0", {{u"FileDescription", u"ゲーム"}}};

// One parameterised case; label names the test instance, and an empty expected means the lookup
// must find nothing.
struct LookupCase {
  const char* label;
  VersionInfo info;
  const char* name;
  std::optional<std::string> expected;
};

class VersionLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(VersionLookup, FindsTheStringOfTheRightTable) {
  const LookupCase& c = GetParam();
  // The same case runs twice, once on the bare block and once on the block wrapped into an image,
  // so extraction must hand back a block that looks up the same way.
  EXPECT_EQ(VersionResourceString(MakeVersionBlock(c.info), c.name), c.expected);
  EXPECT_EQ(VersionResourceString(VersionResourceOfImage(MakePeImage(MakeVersionBlock(c.info))), c.name), c.expected);
}

// The cases fix the order of preference: the 0804 table first, then 0409, and the file's own
// language only when neither exists. Name matching ignores letter case. Only the first
// translation's code page counts: in FirstTranslationCounts, 03a8 matches no table, so the later
// 04b0 entry is never tried.
INSTANTIATE_TEST_SUITE_P(
    Tables, VersionLookup,
    testing::Values(
        LookupCase{"ChineseBeforeEnglish", {{kEnglish, kChinese}, {0x04b00409}}, "FileDescription", "游戏引擎"},
        LookupCase{"EnglishWhenNoChinese", {{kEnglish}, {0x04b00409}}, "FileDescription", "Game engine"},
        LookupCase{"FilesOwnLanguageLast", {{kJapanese}, {0x04b00411}}, "FileDescription", "ゲーム"},
        LookupCase{"OwnLanguageLosesToEnglish", {{kJapanese, kEnglish}, {0x04b00411}}, "FileDescription",
                   "Game engine"},
        LookupCase{"NamesWithoutLetterCase", {{kChinese}, {0x04b00804}}, "filedescription", "游戏引擎"},
        LookupCase{"MissingName", {{kChinese, kEnglish}, {0x04b00804}}, "LegalCopyright", std::nullopt},
        LookupCase{"OtherCodePageIsNotLookedAt", {{kChinese}, {0x03a80804}}, "FileDescription", std::nullopt},
        LookupCase{"FirstTranslationCounts", {{kChinese}, {0x03a80804, 0x04b00804}}, "FileDescription",
                   std::nullopt},
        LookupCase{"NoTranslationUsesFirstTable", {{kChinese}, {}}, "CompanyName", "传奇工作室"}),
    [](const auto& info) { return info.param.label; });

// The image is built in PE32+ form. It is written as M2Server.exe but read as m2server.exe, so the
// path lookup must ignore letter case. A missing file yields an empty string, not an error.
TEST(VersionResource, ReadsPe32PlusImagesAndFilesOnDisk) {
  const std::string block = MakeVersionBlock({{kChinese, kEnglish}, {0x04b00409}});
  test::TempDrive drive('D');
  drive.Write("Mir/M2Server.exe", MakePeImage(block, true));
  EXPECT_EQ(ReadVersionString("D:\\Mir\\m2server.exe", "FileDescription"), "游戏引擎");
  EXPECT_EQ(ReadVersionString("D:\\Mir\\m2server.exe", "ProductName"), "M2Server");
  EXPECT_EQ(ReadVersionString("D:\\Mir\\missing.exe", "FileDescription"), "");
}

// Covered here: an image with an empty resource, two bytes, 4096 bytes with no header, and a built
// image with one byte changed at offset 0x40. All must give an empty block.
TEST(VersionResource, ImagesWithoutAResourceGiveNothing) {
  EXPECT_EQ(VersionResourceOfImage(MakePeImage("")), "");
  EXPECT_EQ(VersionResourceOfImage("MZ"), "");
  EXPECT_EQ(VersionResourceOfImage(std::string(4096, 'A')), "");
  std::string notPe = MakePeImage(MakeVersionBlock({{kChinese}, {0x04b00804}}));
  notPe[0x40] = 'N';
  EXPECT_EQ(VersionResourceOfImage(notPe), "");
}

// Every prefix of a good image and every single-byte corruption must be read without a
// fault (the sanitizer build catches reads outside the bytes).
TEST(VersionResource, TruncatedAndCorruptImagesNeverReadOutside) {
  const std::string image = MakePeImage(MakeVersionBlock({{kChinese, kEnglish}, {0x04b00804}}));
  // For every prefix of the image, a found value must be the full right string; a truncated read
  // must not produce a partial one.
  for (std::size_t length = 0; length < image.size(); ++length) {
    const std::string prefix = image.substr(0, length);
    const auto value = VersionResourceString(VersionResourceOfImage(prefix), "FileDescription");
    if (value) {
      EXPECT_EQ(*value, "游戏引擎") << length;
    }
  }
  // The corrupt reads' results are ignored on purpose. Only the absence of out-of-bounds reads is
  // checked, at three byte values at every offset.
  for (std::size_t at = 0; at < image.size(); ++at) {
    for (unsigned char b : {0x00, 0x7F, 0xFF}) {
      std::string corrupt = image;
      corrupt[at] = static_cast<char>(b);
      VersionResourceString(VersionResourceOfImage(corrupt), "FileDescription");
    }
  }
  // Each loop changed only copies, so the untouched image must still read correctly.
  EXPECT_EQ(VersionResourceString(VersionResourceOfImage(image), "FileDescription"), "游戏引擎");
}

// The first two bytes of a block are its length. Both 0 and 0xFFFF must stop the walk with no
// result, rather than loop forever or read past the block.
TEST(VersionResource, BlocksThatClaimZeroOrHugeLengthsEndTheWalk) {
  std::string block = MakeVersionBlock({{kChinese}, {0x04b00804}});
  std::string zero = block;
  zero[0] = zero[1] = 0;
  EXPECT_EQ(VersionResourceString(zero, "FileDescription"), std::nullopt);
  std::string huge = block;
  huge[0] = huge[1] = static_cast<char>(0xFF);
  EXPECT_EQ(VersionResourceString(huge, "FileDescription"), std::nullopt);
}

}  // namespace
}  // namespace qx
