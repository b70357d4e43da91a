#include "common/text/gbk.h"

#include <gtest/gtest.h>

#include <random>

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
    {0xD6D0, "中"},     {0x80, "€"},        {0xA1A1, "\u3000"}, {0xA3C1, "Ａ"},
    {0x8140, "丂"},     {0xAAA1, "\uE000"}, {0xAFFE, "\uE233"}, {0xF8A1, "\uE234"},
    {0xFEFE, "\uE4C5"}, {0xA140, "\uE4C6"}, {0xA7A0, "\uE765"}, {0xA2AB, "\uE766"},
    {0xA8BC, "\uE7C7"}, {0xD7FA, "\uE810"}, {0xFE51, "\uE816"}, {0xFEA0, "\uE864"},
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

// The escape a lone byte b (0x80-0xFF) decodes to: U+DC00 + b.
std::string Escape(unsigned b) {
  std::string out;
  AppendUtf8(out, 0xDC00 | b);
  return out;
}

TEST(Gbk, InvalidBytesAreKeptAsEscapesAndWrittenBackUnchanged) {
  struct Case {
    std::string gbk, text;
  };
  const Case cases[] = {
      {"a\x81", "a" + Escape(0x81)},  // lead byte cut off by the end
      {"\xFF"
       "b",
       Escape(0xFF) + "b"},                 // never a lead byte
      {"\x81 x", Escape(0x81) + " x"},      // an invalid second byte is read on its own
      {"\x81\x7F", Escape(0x81) + "\x7F"},  // 0x7F is no second byte
      {"\xD6\xD0\xFF", "中" + Escape(0xFF)},
      {"\xFE\xFF", Escape(0xFE) + Escape(0xFF)},
      {"\x80", "€"},  // 0x80 is the euro sign, not an escape
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.gbk));
    EXPECT_EQ(GbkToUtf8(c.gbk), c.text);
    EXPECT_EQ(Utf8ToGbk(c.text), c.gbk);
    EXPECT_TRUE(HoldsInGbk(c.text));
    EXPECT_TRUE(IsValidUtf8(ShownText(c.text)));
  }
  EXPECT_EQ(ShownText(GbkToUtf8("a\xFF\x81")), "a\uFFFD\uFFFD");
  EXPECT_EQ(ShownText("ok \xC0 中"), "ok \uFFFD 中");
}

TEST(Gbk, EveryByteAloneAndInEveryPositionRoundTrips) {
  for (unsigned b = 0; b <= 0xFF; ++b) {
    const char c = static_cast<char>(b);
    for (const std::string& bytes :
         {std::string(1, c), std::string{c, c}, std::string{'\x81', c}, std::string{c, '\x81'},
          std::string{'\xD6', c, '\xD0'}, std::string{c, 'a', '\xFE'}}) {
      ASSERT_EQ(Utf8ToGbk(GbkToUtf8(bytes)), bytes) << testing::PrintToString(bytes);
      ASSERT_EQ(EncodeUtf8Bytes(DecodeUtf8Bytes(bytes)), bytes) << testing::PrintToString(bytes);
    }
  }
}

TEST(Gbk, RandomBytesRoundTrip) {
  std::mt19937 random(2026);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 40, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 4 == 0 ? 0x80 + random() % 0x80 : random() % 0x100);
    ASSERT_EQ(Utf8ToGbk(GbkToUtf8(bytes)), bytes) << testing::PrintToString(bytes);
    ASSERT_EQ(EncodeUtf8Bytes(DecodeUtf8Bytes(bytes)), bytes) << testing::PrintToString(bytes);
  }
}

TEST(Gbk, CharactersGbkCannotHoldBecomeQuestionMarksAndAreNamed) {
  EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");                  // outside the code page
  EXPECT_EQ(Utf8ToGbk("\xE4\xB8 \xC0\xAF"), "?? ??");  // each malformed byte
  EXPECT_FALSE(HoldsInGbk("D:\\K\\한국"));
  EXPECT_FALSE(HoldsInGbk("\xC0"));
  EXPECT_TRUE(HoldsInGbk("D:\\微端\\€"));
}

TEST(Gbk, Utf8DataKeepsItsStrayBytes) {
  // A raw surrogate form in the data is three stray bytes, never taken for an escape.
  const std::string data = "中\xFF\xED\xB2\x80!";
  EXPECT_EQ(DecodeUtf8Bytes(data), "中" + Escape(0xFF) + Escape(0xED) + Escape(0xB2) + Escape(0x80) + "!");
  EXPECT_EQ(EncodeUtf8Bytes(DecodeUtf8Bytes(data)), data);
}

TEST(Gbk, CharactersAreCountedNotBytes) {
  EXPECT_EQ(CharCount("中文abc"), 5u);
  EXPECT_EQ(CharCount(""), 0u);
  EXPECT_EQ(CharCount("\xFF\xFE"), 2u);
  EXPECT_EQ(CharCount(GbkToUtf8("\xFF\xFE")), 2u);  // an escape is one character
  EXPECT_EQ(Utf8PrefixLength(GbkToUtf8("\xFF"), 2), 0u);
  EXPECT_EQ(GbkPrefixLength("\xD6\xD0\xCE\xC4", 3), 2u);  // never splits a character
  EXPECT_EQ(Utf8PrefixLength("中文", 5), 3u);
}

TEST(Gbk, CaseFoldsByCharacterNeverByByte) {
  // 0x8141 and 0x8161 are different characters whose second bytes are "A" and "a".
  EXPECT_NE(FoldGbkCase("\x81\x41"), FoldGbkCase("\x81\x61"));
  EXPECT_EQ(FoldGbkCase("KeY\xA3\xC1"), "key\xA3\xE1");            // full-width Ａ -> ａ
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

INSTANTIATE_TEST_SUITE_P(Cases, IsUtf8TextTest,
                         testing::Values(Utf8Case{"Empty", "", false}, Utf8Case{"Bom", "\xEF\xBB\xBF", true},
                                         Utf8Case{"Ascii", "Port=7000\r\n", false}, Utf8Case{"ThreeByte", "a=中", true},
                                         Utf8Case{"FourByte", "\xF0\x9F\x98\x80", true},
                                         Utf8Case{"GbkChinese", "a=\xD6\xD0", false},
                                         // 0xC2B0 is valid two-byte UTF-8 and also a GBK character: read as GBK.
                                         Utf8Case{"GbkLookingLikeTwoByteUtf8", "\xC2\xB0", false},
                                         Utf8Case{"CutShort", "abc\xE4\xB8", false},
                                         Utf8Case{"OnlyFirstEvidenceCounts", "\xE4\xB8\xAD\xFF", true},
                                         Utf8Case{"BadContinuation", "\xE4\x41\xAD", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeTextBytes, ReadsUtf8AndGbkFiles) {
  EXPECT_EQ(DecodeTextBytes("\xEF\xBB\xBF中文"), "中文");
  EXPECT_EQ(DecodeTextBytes("中文"), "中文");
  EXPECT_EQ(DecodeTextBytes("\xD6\xD0\xCE\xC4"), "中文");
  EXPECT_EQ(DecodeTextBytes("\xC2\xB0"), GbkToUtf8("\xC2\xB0"));
  EXPECT_EQ(DecodeTextBytes("中\xFF"), "中" + Escape(0xFF));  // malformed UTF-8 after the evidence
}

}  // namespace
}  // namespace qx
