#include <gtest/gtest.h>

#include "common/text/gbk.h"
#include "common/text/text_file.h"

namespace qx {
namespace {

std::string Bytes(std::initializer_list<unsigned> codes) {
  std::string out;
  for (unsigned c : codes) {
    if (c > 0xFF) out += static_cast<char>(c >> 8);
    out += static_cast<char>(c & 0xFF);
  }
  return out;
}

struct KnownCode {
  unsigned code;
  const char* utf8;
};

// Codes whose Windows mapping is known, including the private-use areas glibc leaves out.
const KnownCode kKnownCodes[] = {
    {0xD6D0, "中"},           {0x80, "€"},              {0xA1A1, "\u3000"},       {0xA3C1, "Ａ"},
    {0x8140, "丂"},           {0xAAA1, "\uE000"},       {0xAFFE, "\uE233"},       {0xF8A1, "\uE234"},
    {0xFEFE, "\uE4C5"},       {0xA140, "\uE4C6"},       {0xA7A0, "\uE765"},       {0xA2AB, "\uE766"},
    {0xA8BC, "\uE7C7"},       {0xD7FA, "\uE810"},       {0xFE51, "\uE816"},       {0xFEA0, "\uE864"},
};

TEST(Gbk, KnownCodesDecodeAndEncodeAsWindows) {
  for (const auto& [code, utf8] : kKnownCodes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(GbkToUtf8(Bytes({code})), utf8);
    EXPECT_EQ(Utf8ToGbk(utf8), Bytes({code}));
  }
}

TEST(Gbk, EveryDoubleByteCodeRoundTrips) {
  int privateUse = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string code = Bytes({lead << 8 | trail});
      const std::string text = GbkToUtf8(code);
      ASSERT_NE(text, "?") << std::hex << (lead << 8 | trail);
      ASSERT_EQ(Utf8ToGbk(text), code) << std::hex << (lead << 8 | trail);
      if (text >= "\uE000" && text <= "\uE864") ++privateUse;
    }
  }
  EXPECT_EQ(privateUse, 2149);
}

TEST(Gbk, InvalidBytesAndUnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(GbkToUtf8("a\x81"), "a?");          // lead byte cut off by the end
  EXPECT_EQ(GbkToUtf8("\xFF" "b"), "?b");
  EXPECT_EQ(GbkToUtf8("\x81 x"), "? x");        // an invalid second byte is read on its own
  EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");          // outside the code page
  EXPECT_EQ(Utf8ToGbk("\xE4\xB8 \xC0\xAF"), "?? ??");  // each malformed byte
  EXPECT_EQ(GbkToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Gbk, CharactersAreCountedNotBytes) {
  EXPECT_EQ(CharCount("中文abc"), 5u);
  EXPECT_EQ(CharCount(""), 0u);
  EXPECT_EQ(CharCount("\xFF\xFE"), 2u);
  EXPECT_EQ(GbkPrefixLength("\xD6\xD0\xCE\xC4", 3), 2u);  // never splits a character
  EXPECT_EQ(Utf8PrefixLength("中文", 5), 3u);
}

TEST(Gbk, CaseFoldsByCharacterNeverByByte) {
  // 0x8141 and 0x8161 are different characters whose second bytes are "A" and "a".
  EXPECT_NE(FoldGbkCase("\x81\x41"), FoldGbkCase("\x81\x61"));
  EXPECT_EQ(FoldGbkCase("KeY\xA3\xC1"), "key\xA3\xE1");  // full-width Ａ -> ａ
  EXPECT_EQ(FoldGbkCase("\xA6\xA1\xA7\xA1"), "\xA6\xC1\xA7\xD1");  // Greek and Cyrillic
  EXPECT_TRUE(EqualsNoCaseUtf8("DBServer", "dbserver"));
  EXPECT_TRUE(EqualsNoCaseUtf8("Ａb登录器", "ａB登录器"));
  EXPECT_FALSE(EqualsNoCaseUtf8(GbkToUtf8("\x81\x41"), GbkToUtf8("\x81\x61")));
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool utf8;
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }


class IsUtf8TextTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(IsUtf8TextTest, DecidesOnTheFirstEvidence) { EXPECT_EQ(IsUtf8Text(GetParam().bytes), GetParam().utf8); }

INSTANTIATE_TEST_SUITE_P(
    Cases, IsUtf8TextTest,
    testing::Values(Utf8Case{"Empty", "", false}, Utf8Case{"Bom", "\xEF\xBB\xBF", true},
                    Utf8Case{"Ascii", "Port=7000\r\n", false}, Utf8Case{"ThreeByte", "a=中", true},
                    Utf8Case{"FourByte", "\xF0\x9F\x98\x80", true}, Utf8Case{"GbkChinese", "a=\xD6\xD0", false},
                    // 0xC2B0 is valid two-byte UTF-8 and also a GBK character: read as GBK.
                    Utf8Case{"GbkLookingLikeTwoByteUtf8", "\xC2\xB0", false},
                    Utf8Case{"CutShort", "abc\xE4\xB8", false}, Utf8Case{"OnlyFirstEvidenceCounts", "\xE4\xB8\xAD\xFF", true},
                    Utf8Case{"BadContinuation", "\xE4\x41\xAD", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeTextBytes, ReadsUtf8AndGbkFiles) {
  EXPECT_EQ(DecodeTextBytes("\xEF\xBB\xBF中文"), "中文");
  EXPECT_EQ(DecodeTextBytes("中文"), "中文");
  EXPECT_EQ(DecodeTextBytes("\xD6\xD0\xCE\xC4"), "中文");
  EXPECT_EQ(DecodeTextBytes("\xC2\xB0"), GbkToUtf8("\xC2\xB0"));
  EXPECT_EQ(DecodeTextBytes("中\xFF"), "中?");  // malformed UTF-8 after the evidence
}

}  // namespace
}  // namespace qx
