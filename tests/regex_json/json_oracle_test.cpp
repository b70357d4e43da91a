// JsonDocument against the references: ToText as the json2 JSON.stringify writes the value
// the engine's JSON.parse reads, GetText of the root as String(value), and the same texts
// refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/json/json_document.h"
#include "node_oracle.h"

namespace qx {
namespace {

// A JSON array of one-character strings, each written as a \u escape in the source.
std::string EscapedStrings(std::initializer_list<std::pair<unsigned, unsigned>> ranges) {
  std::string text = "[";
  for (const auto& [low, high] : ranges) {
    for (unsigned c = low; c <= high; ++c) {
      // Holds the eight characters written for any code up to 0xFFFF, plus the terminator.
      char escape[16];
      std::snprintf(escape, sizeof escape, "\"\\u%04x\"", c);
      if (text.size() > 1) text += ',';
      text += escape;
    }
  }
  return text + "]";
}

// The name keys the oracle's row in OracleAnswer and also becomes the test's name, so it must be
// unique and usable as a gtest name. The text is the only field the oracle receives.
struct JsonCase {
  std::string name;
  std::string text;
};

// Makes gtest print a failing case by its name instead of dumping the bytes of its text.
void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.name; }

const std::vector<JsonCase> kCases = {
    {"ControlCharacters", EscapedStrings({{0x00, 0x20}})},
    {"DeleteAndC1Controls", EscapedStrings({{0x7E, 0xA0}})},
    {"SoftHyphen", EscapedStrings({{0xAC, 0xAE}})},
    {"ArabicFormatCharacters", EscapedStrings({{0x5FF, 0x605}, {0x70E, 0x710}})},
    {"KhmerVowels", EscapedStrings({{0x17B3, 0x17B6}})},
    {"JoinersAndMarks", EscapedStrings({{0x200B, 0x2010}})},
    {"SeparatorsAndEmbedding", EscapedStrings({{0x2027, 0x2030}})},
    {"InvisibleOperators", EscapedStrings({{0x205F, 0x2070}})},
    {"ByteOrderMark", EscapedStrings({{0xFEFE, 0xFF00}})},
    {"Specials", EscapedStrings({{0xFFEF, 0xFFFF}})},
    {"QuoteBackslashSlash", R"({"q":"a\"b","b":"C:\\Mir\\","s":"a\/b","t":"x\ty\r\nz\b\f"})"},
    {"ChineseAndAstral", R"({"名称":"盛世传奇","emoji":"😀","pair":"\ud83d\ude00"})"},
    {"Numbers", "[7000,1.5,1e21,1E+21,1e-7,0.000001,123456789012345678901,-0,0.1,100,1e300,5e-324,-2.5e-3,1.0]"},
    {"HugeNumbersBecomeNull", "[1e400,-1e400,1e-400]"},
    {"NumberAsRoot", "123456789012345680000"},
    {"SmallNumberAsRoot", "0.0000001"},
    {"StringRoot", R"("纯文本")"},
    {"TrueRoot", "true"},
    {"NullRoot", "null"},
    {"ArrayRootJoinsItsTexts", R"([1,"a",[2,[3]],null,true,{"x":1}])"},
    {"NestedObjects", R"({"data":{"rsp_body":{"RspMsg_body":{"note_list":[{"html_content":"<p>公告</p>"}]}}}})"},
    {"EmptyContainers", R"({"a":{},"b":[],"c":[{}],"d":""})"},
    {"RepeatedNameKeepsPlaceTakesLastValue", R"({"a":1,"b":2,"a":3})"},
    {"WhiteSpaceBetweenTokens", " \t\r\n{ \"a\" : [ 1 , 2 ] }\n "},
    {"Empty", ""},
    {"OnlySpace", "  "},
    {"Truncated", R"({"a":[1,2)"},
    {"TrailingComma", "[1,]"},
    {"SingleQuotes", "{'a':1}"},
    {"LeadingZero", "01"},
    {"BareFraction", ".5"},
    {"DotWithoutDigits", "1."},
    {"PlusSign", "+1"},
    {"NotANumber", "NaN"},
    {"RawTabInString", "\"a\tb\""},
    {"UnknownEscape", R"("\x41")"},
    {"ShortUnicodeEscape", R"("\u12")"},
    {"TrailingGarbage", "[1]x"},
    {"MissingColon", R"({"a" 1})"},
    {"UnquotedName", "{a:1}"},
    {"PartialLiteral", "tru"},
    {"ByteOrderMarkBeforeValue", "\xEF\xBB\xBF{}"},
};

class JsonOracleTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonOracleTest, SameTextAsTheReferences) {
  const JsonCase& c = GetParam();
  // The oracle's first field is "invalid" for a text it refuses. Otherwise the row has four
  // fields, and the last three are compared below.
  const test::OracleRow& expected =
      test::OracleAnswer("json_oracle.js", kCases, c, [](const JsonCase& k) { return test::OracleRow{k.text}; });
  // An empty row means no case of that name was found, or the oracle gave fewer rows than cases
  // and the missing ones were padded empty.
  ASSERT_FALSE(expected.empty());

  JsonDocument document;
  const bool parsed = document.Parse(c.text);
  // A refused text must leave the document acting as null: ToText gives "null" and the root's text
  // is empty.
  if (expected[0] == "invalid") {
    EXPECT_FALSE(parsed);
    EXPECT_EQ(document.ToText(), "null");
    EXPECT_EQ(document.GetText(""), "");
    return;
  }
  ASSERT_EQ(expected.size(), 4u);
  // Parse must return true exactly when the fourth field is "value". ToText and GetText are
  // compared either way.
  EXPECT_EQ(parsed, expected[3] == "value");
  EXPECT_EQ(document.ToText(), expected[1]);
  EXPECT_EQ(document.GetText(""), expected[2]);
}

// Test names come from the case names, which is why these names must be unique.
INSTANTIATE_TEST_SUITE_P(Reference, JsonOracleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qx
