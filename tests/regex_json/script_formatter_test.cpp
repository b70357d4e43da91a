// FormatScript against js-beautify with its default options, over compact documents as
// ToText writes them and over documents already laid out by hand.
#include "common/json/script_formatter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "node_oracle.h"

namespace qx {
namespace {

// The name keys the oracle row and becomes the test name, and the text is the oracle's only field.
struct FormatCase {
  std::string name;
  std::string text;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// The cases cover compact text as ToText writes it, text already laid out by hand and texts that
// are not JSON at all. All of them are compared against the same reference.
const std::vector<FormatCase> kCases = {
    {"NestedObject", R"({"name":"x","nested":{"a":1,"b":"y"}})"},
    {"MicroClientConfig", R"({"port":"7000","path":"D:/Mir/","list":["a","b"],"servers":[{"ip":"1.2.3.4","port":7100},)"
                          R"({"ip":"5.6.7.8","port":7200}],"empty":{},"none":[]})"},
    {"ArraysOfArrays", R"([[1,2],[3,4]])"},
    {"ScalarThenArray", R"([1,[2,3]])"},
    {"ArrayThenScalar", R"([[1],2])"},
    {"ObjectThenArray", R"([{"a":1},[2]])"},
    {"ObjectThenScalar", R"([{"a":1},2,"s"])"},
    {"EmptyContainersInArray", R"([[],{},[[]],[{}]])"},
    {"EmptyObject", "{}"},
    {"EmptyArray", "[]"},
    {"DeepObjects", R"({"a":{"b":{"c":{"d":[1,{"e":null}]}}}})"},
    {"ArrayOfObjectsInMember", R"({"list":[{"a":1},{"b":[{"c":2}]}],"after":true})"},
    {"SignedNumbers", R"({"a":-1,"b":[-1,-2.5e-3,1e+21],"c":{"d":-0}})"},
    {"EscapesAndChinese", R"({"名称":"值\"\\\n","路径":"D:\\Mir\\","u":"\u00e9"})"},
    {"ScalarString", R"("text")"},
    {"ScalarNumber", "42"},
    {"ScalarTrue", "true"},
    {"StoredBackslashes", "{\"path\":\"D:\\Mir\\\",\"port\":\"7000\"}"},
    {"PrettyTwoSpaces", "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ],\n  \"c\": {\n    \"d\": \"e\"\n  }\n}\n"},
    {"CrLfInput", "{\r\n\"a\": [1,\r\n2],\r\n\"b\": {}\r\n}"},
    {"LeadingIndentation", "  {\"a\":{\"b\":[1,2]}}"},
    {"BlankLinesInside", "{\"a\": 1,\n\n\n\"b\": [\n\n1\n]}"},
    {"LineBreaksInArray", "[1,\n2, 3,\n{\"a\":\n1}, [4,\n5]]"},
    {"SpacesEverywhere", " [ 1 , { \"a\" : [ ] } , \"x\" ] "},
    {"Empty", ""},
    {"NotJsonClosersOnly", "}}]]"},
    {"NotJsonUnterminatedString", "[\"unterminated\n1]"},
    {"NotJsonOperators", "{a:1+2,-b}"},
};

class ScriptFormatterOracle : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ScriptFormatterOracle, SameLayoutAsJsBeautify) {
  const FormatCase& c = GetParam();
  // The row has exactly one field: js-beautify's output for the text.
  const test::OracleRow& expected =
      test::OracleAnswer("format_oracle.js", kCases, c, [](const FormatCase& k) { return test::OracleRow{k.text}; });
  ASSERT_EQ(expected.size(), 1u);
  // The layout must match byte for byte, including white space and line ends.
  EXPECT_EQ(FormatScript(c.text), expected[0]);
}

INSTANTIATE_TEST_SUITE_P(Reference, ScriptFormatterOracle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(ScriptFormatter, NestedObjectIsIndentedByFourSpacesPerLevel) {
  // FormatScript adds no trailing newline. The CLI's format output shows one because the CLI
  // prints it.
  EXPECT_EQ(FormatScript(R"({"name":"x","nested":{"a":1}})"),
            "{\n    \"name\": \"x\",\n    \"nested\": {\n        \"a\": 1\n    }\n}");
}

TEST(ScriptFormatter, TextNestedBeyondAnyDocumentStaysAsItIs) {
  const std::string deep = std::string(100'000, '[') + std::string(100'000, '{');
  // Text nested this deep comes back unchanged instead of being laid out.
  EXPECT_EQ(FormatScript(deep), deep);
  const std::string readable = std::string(1000, '[') + std::string(1000, ']');
  const std::string formatted = FormatScript(readable);
  EXPECT_NE(formatted, readable);
  // With 1000 levels the text is still laid out, so the last two lines close at four spaces and
  // then at column zero.
  EXPECT_TRUE(formatted.ends_with("\n    ]\n]"));
}

}  // namespace
}  // namespace qx
