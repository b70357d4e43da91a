// JsonDocument: paths, the text of values, SetText's rules and the backslash rule of
// ToText, and hostile documents.
#include "common/json/json_document.h"

#include <gtest/gtest.h>

#include <string>

#include "common/json/js_number.h"
#include "common/json/json_reader.h"
#include "common/json/json_writer.h"
#include "common/text/gbk.h"
#include "support/parsed_json.h"

namespace qx {
namespace {

using test::Parsed;

struct PathCase {
  const char* path;
  const char* text;
};

class GetTextPaths : public ::testing::TestWithParam<PathCase> {};

// One document serves every path. Dotted and bracketed steps mix freely with either quote, and a
// missing member, a null or a malformed path reads as "".
TEST_P(GetTextPaths, ReadsTheValueAtThePath) {
  const JsonDocument document =
      Parsed(R"({"port":7000,"a":{"b":{"c":"深"},"e":{},"q":"say \"hi\"","n":7},"list":[10,20,[30,40]],)"
             R"("data":{"rsp_body":{"RspMsg_body":{"note_list":[{"html_content":"<p>x</p>"}]}}},"0":"zero","k.x":1,)"
             R"("nil":null,"t":true,"big":1e21,"tiny":1e-7,"half":1.5})");
  EXPECT_EQ(document.GetText(GetParam().path), GetParam().text) << GetParam().path;
}

// Arrays join their elements with commas, nested ones too ("10,20,30,40"), and objects read as
// "[object Object]". An index may be quoted, spaced or zero-padded, and "length" counts an array.
// "[0]" on an object reads member "0", and "['k.x']" reads a key that contains a dot.
INSTANTIATE_TEST_SUITE_P(
    Paths, GetTextPaths,
    ::testing::Values(PathCase{"port", "7000"}, PathCase{"a.b.c", "深"}, PathCase{"['a']['b'].c", "深"},
                      PathCase{"a[\"b\"]['c']", "深"}, PathCase{"a.e.x", ""}, PathCase{"a.n", "7"},
                      PathCase{"a.q", "say \"hi\""}, PathCase{"list", "10,20,30,40"}, PathCase{"list[2][1]", "40"},
                      PathCase{"list[ 1 ]", "20"}, PathCase{"list['1']", "20"}, PathCase{"list[01]", "20"},
                      PathCase{"list[3]", ""}, PathCase{"list.length", "3"}, PathCase{"a", "[object Object]"},
                      PathCase{"data['rsp_body']['RspMsg_body']['note_list'][0]['html_content']", "<p>x</p>"},
                      PathCase{"['0']", "zero"}, PathCase{"[0]", "zero"}, PathCase{"nil", ""}, PathCase{"t", "true"},
                      PathCase{"big", "1e+21"}, PathCase{"tiny", "1e-7"}, PathCase{"half", "1.5"},
                      PathCase{"missing.deeper", ""}, PathCase{"port.x", ""}, PathCase{"a..b", ""}, PathCase{"a.", ""},
                      PathCase{"list[", ""}, PathCase{"list[x]", ""}, PathCase{"['a'", ""}, PathCase{"['k.x']", "1"}));

TEST(JsonDocument, EmptyPathIsTheRoot) {
  EXPECT_EQ(Parsed("[1,2]").GetText(""), "1,2");
  EXPECT_EQ(Parsed("{\"a\":1}").GetText(""), "[object Object]");
}

// Numbers use the shortest digits that read back the same. Plain notation covers 1e-6 up to 1e20,
// exponent form covers 1e-7 and 1e21 or larger, and −0 prints as "0".
TEST(JsonDocument, NumbersReadAsAScriptWritesThem) {
  const std::pair<double, const char*> cases[] = {{7000, "7000"},
                                                  {1.5, "1.5"},
                                                  {1e21, "1e+21"},
                                                  {1e-7, "1e-7"},
                                                  {1e-6, "0.000001"},
                                                  {-0.0, "0"},
                                                  {0.1 + 0.2, "0.30000000000000004"},
                                                  {123e20, "1.23e+22"},
                                                  {1e20, "100000000000000000000"},
                                                  {-2.5e-3, "-0.0025"},
                                                  {5e-324, "5e-324"},
                                                  {1.7976931348623157e308, "1.7976931348623157e+308"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(FormatJsNumber(number), text);
  EXPECT_EQ(FormatJsNumber(1.0 / 0.0), "Infinity");
  EXPECT_EQ(FormatJsNumber(-1.0 / 0.0), "-Infinity");
}

// Clear makes an empty object, unlike a default-built document, whose root is null. SetText stores
// strings and needs the parent to exist; it replaces a member in place and adds new ones at the
// end.
TEST(JsonDocument, ClearThenSetTextMakesAnObjectOfStrings) {
  JsonDocument document;
  document.Clear();
  document.SetText("port", "7000");
  EXPECT_EQ(document.ToText(), R"({"port":"7000"})");
  document.SetText("gate.port", "7100");
  EXPECT_EQ(document.ToText(), R"({"port":"7000"})") << "the parent does not exist: nothing changes";
  document.SetText("port", "7200");
  document.SetText("['名称']", "盛世");
  EXPECT_EQ(document.ToText(), R"({"port":"7200","名称":"盛世"})") << "replaced in place, added at the end";
}

// Setting past an array's end pads it with null: "list[3]" leaves index 2 null, which reads as an
// empty item. A non-index step on an array, a step under a string, a missing parent and "a..b"
// change nothing.
TEST(JsonDocument, SetTextCreatesOnlyTheLastStep) {
  JsonDocument document = Parsed(R"({"a":{"b":1},"list":[1,2],"s":"x"})");
  document.SetText("a.c", "new");
  document.SetText("a.b", "one");
  document.SetText("list[1]", "二");
  document.SetText("list[3]", "四");
  document.SetText("list.name", "ignored");
  document.SetText("s.length", "ignored");
  document.SetText("x.y", "ignored");
  document.SetText("a..b", "ignored");
  EXPECT_EQ(document.ToText(), R"({"a":{"b":"one","c":"new"},"list":[1,"二",null,"四"],"s":"x"})");
  EXPECT_EQ(document.GetText("list"), "1,二,,四");
}

// A default root is null, and so is the root after a failed parse; SetText on it adds nothing.
TEST(JsonDocument, SetTextOnANullRootChangesNothing) {
  JsonDocument document;
  document.SetText("port", "7000");
  EXPECT_EQ(document.ToText(), "null");
  EXPECT_FALSE(document.Parse("{"));
  document.SetText("port", "7000");
  EXPECT_EQ(document.ToText(), "null");
}

// An index this far beyond the end is refused, and the array keeps its one element.
TEST(JsonDocument, SetTextFarBeyondAnArrayEndIsRefused) {
  JsonDocument document = Parsed("[1]");
  document.SetText("[4294967294]", "x");
  EXPECT_EQ(document.ToText(), "[1]");
}

// Strings parsed from text keep their escapes on output. Strings set by SetText are written with
// backslashes unescaped but with quotes, CR and LF escaped. GetText returns the unescaped text for
// both.
TEST(JsonDocument, BackslashesDependOnWhereTheStringCameFrom) {
  JsonDocument document = Parsed(R"({"read":"C:\\Mir\\","quote":"a\"b"})");
  document.SetText("stored", "D:\\Mir\\客户端\\");
  document.SetText("storedQuote", "say \"x\"\r\n");
  EXPECT_EQ(document.ToText(),
            R"({"read":"C:\\Mir\\","quote":"a\"b","stored":"D:\Mir\客户端\","storedQuote":"say \"x\"\r\n"})");
  EXPECT_EQ(document.GetText("stored"), "D:\\Mir\\客户端\\");
  EXPECT_EQ(document.GetText("read"), "C:\\Mir\\");
}

// An empty path replaces the root with a string, whatever the root held.
TEST(JsonDocument, EmptyPathSetTextReplacesTheRoot) {
  JsonDocument document = Parsed("{\"a\":1}");
  document.SetText("", "x");
  EXPECT_EQ(document.ToText(), "\"x\"");
}

// A failed parse drops the old document, and parsing "null" also reports failure.
TEST(JsonDocument, FailedParseLeavesANullRoot) {
  JsonDocument document = Parsed("{\"a\":1}");
  EXPECT_FALSE(document.Parse(""));
  EXPECT_EQ(document.ToText(), "null");
  EXPECT_EQ(document.GetText("a"), "");
  EXPECT_FALSE(document.Parse("null"));
}

// Numeric member names keep their written place instead of moving to the front as script objects
// would.
TEST(JsonDocument, MembersKeepTheirOrderIncludingNumericNames) {
  EXPECT_EQ(Parsed(R"({"b":1,"2":2,"a":3,"1":4})").ToText(), R"({"b":1,"2":2,"a":3,"1":4})");
}

// A high surrogate with no low one becomes U+FFFD, here EF BF BD, followed by the x.
TEST(JsonDocument, LoneSurrogateEscapeReadsAsReplacementCharacter) {
  EXPECT_EQ(Parsed(R"(["\ud800x","\udc00"])").GetText("[0]"), "\xEF\xBF\xBDx");
}

// 100,000 levels, closed or not, are rejected. 1000 levels parse, round-trip exactly and read as
// the inner "1".
TEST(JsonDocument, NestingIsBoundedSoDeepInputCannotExhaustTheStack) {
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  JsonDocument document;
  EXPECT_FALSE(document.Parse(deep));
  EXPECT_FALSE(document.Parse(std::string(100'000, '{')));
  const std::string allowed = std::string(1000, '[') + "1" + std::string(1000, ']');
  ASSERT_TRUE(document.Parse(allowed));
  EXPECT_EQ(document.ToText(), allowed);
  EXPECT_EQ(document.GetText(""), "1");
}

// Overflow reads as ±Infinity and underflow as 0, even with a twelve-digit exponent or 400 digits.
// ToText writes null for the infinities, since JSON has no infinity.
TEST(JsonDocument, HugeAndTinyNumbers) {
  JsonDocument document =
      Parsed("[1e400,-1e999999999999,1e-400,0." + std::string(400, '0') + "1," + std::string(400, '9') + "]");
  EXPECT_EQ(document.GetText(""), "Infinity,-Infinity,0,0,Infinity");
  EXPECT_EQ(document.ToText(), "[null,null,0,0,null]");
}

// Every proper prefix, from empty up to one character short, is rejected.
TEST(JsonDocument, TruncatedDocumentsDoNotParse) {
  const std::string whole = R"({"a":[1,{"b":"c\u00e9"}],"d":-1.5e3})";
  JsonDocument document;
  for (std::size_t length = 0; length < whole.size(); ++length)
    EXPECT_FALSE(document.Parse(whole.substr(0, length))) << whole.substr(0, length);
  EXPECT_TRUE(document.Parse(whole));
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

TEST(JsonText, KeptBytesTravelAsLoneSurrogateEscapesAndReadBack) {
  const std::string text = "名" + GbkToUtf8("\xFF\x81");  // two bytes that are not GBK
  const std::string quoted = QuoteJsonString(text);
  EXPECT_EQ(quoted, R"("名\udcff\udc81")");
  const std::optional<JsonValue> back = ReadJson(quoted);
  ASSERT_TRUE(back);
  EXPECT_EQ(Utf8ToGbk(back->text), Utf8ToGbk("名") + "\xFF\x81");
  // Other lone surrogates stay what they were: the replacement character.
  EXPECT_EQ(ReadJson(R"("\udc7f\ud800")")->text, "\uFFFD\uFFFD");
}

}  // namespace
}  // namespace qx
