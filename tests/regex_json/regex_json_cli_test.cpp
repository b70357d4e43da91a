// qx regex and qx json, run in-process.
#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::RunQx;

TEST(RegexCli, PrintsMatchesWithPositionsAndGroups) {
  // Positions count characters: 1 is character 2 of 热血12区 and 3 is character 7. The optional
  // second group did not take part, so it is printed as "".
  const auto result = RunQx({"regex", "(\\d+)区(号)?"}, "热血12区 Z3区");
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out,
            "{\"ok\":true,\"matches\":[{\"text\":\"12区\",\"position\":2,\"groups\":[\"12\",\"\"]},"
            "{\"text\":\"3区\",\"position\":7,\"groups\":[\"3\",\"\"]}]}\n");
}

TEST(RegexCli, FlagsReachTheMatcher) {
  // The CLI leaves multiline off by default, unlike RegexMatcher::Run. With --case alone, ^ only
  // anchors at the start, where A does not match a.
  EXPECT_EQ(RunQx({"regex", "^a", "--case"}, "A\na").out, "{\"ok\":true,\"matches\":[]}\n");
  // Matching ignores case by default, and --no-global keeps only the first match, here the A at
  // character 2.
  EXPECT_EQ(RunQx({"regex", "^a", "--multiline", "--no-global"}, "b\nA\na").out,
            "{\"ok\":true,\"matches\":[{\"text\":\"A\",\"position\":2,\"groups\":[]}]}\n");
  // The quote token stands for a double quote, and the match's quotes come back escaped in the
  // JSON output.
  EXPECT_EQ(RunQx({"regex", "=#引号(.*?)#引号", "--quote-token"}, "a=\"x\"").out,
            "{\"ok\":true,\"matches\":[{\"text\":\"=\\\"x\\\"\",\"position\":1,\"groups\":[\"x\"]}]}\n");
}

TEST(RegexCli, ReplacePrintsTheReplacedText) {
  // The C++ literal is D:\$1, so each run of non-space is prefixed with D:\. The unmatched \r\n is
  // kept and escaped in the JSON output.
  EXPECT_EQ(RunQx({"regex", "(\\S+)", "--replace", "D:\\$1"}, "a b\r\n").out,
            "{\"ok\":true,\"replaced\":\"D:\\\\a D:\\\\b\\r\\n\"}\n");
  // An empty replacement deletes each match.
  EXPECT_EQ(RunQx({"regex", "x", "--replace", ""}, "axb").out, "{\"ok\":true,\"replaced\":\"ab\"}\n");
}

TEST(RegexCli, PatternThatDoesNotCompileFails) {
  const auto result = RunQx({"regex", "(?<=a)b"}, "ab");
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.out, "{\"ok\":false}\n");
}

TEST(RegexCli, FiftyThousandNestedGroupsFail) {
  // Nesting this deep is past the matcher's group-nesting limit, so the pattern is refused instead
  // of crashing.
  const auto result = RunQx({"regex", std::string(50'000, '(') + "a" + std::string(50'000, ')')}, "a");
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.out, "{\"ok\":false}\n");
}

TEST(JsonCli, GetSetAndFormat) {
  test::TempDir dir;
  dir.Write("config.json", R"({"port":7000,"list":[1,2],"a":{"b":"c"}})");
  const std::string file = dir / "config.json";
  // get prints a number as its digits, an array as its items joined by commas, and a missing path
  // as an empty line. Bracketed quoted names work as path steps.
  EXPECT_EQ(RunQx({"json", "get", file, "port"}).out, "7000\n");
  EXPECT_EQ(RunQx({"json", "get", file, "list"}).out, "1,2\n");
  EXPECT_EQ(RunQx({"json", "get", file, "['a'].b"}).out, "c\n");
  EXPECT_EQ(RunQx({"json", "get", file, "missing.x"}).out, "\n");
  // set stores values as strings and appends a new member at the end of its object, as the
  // expected file shows.
  EXPECT_EQ(RunQx({"json", "set", file, "port", "7100"}).code, 0);
  EXPECT_EQ(RunQx({"json", "set", file, "a.path", "D:\\Mir\\"}).code, 0);
  EXPECT_EQ(dir.Read("config.json"), R"({"port":"7100","list":[1,2],"a":{"b":"c","path":"D:\Mir\"}})");
  dir.Write("pretty.json", R"({"a":{"b":[1,2]}})");
  // format indents four spaces per level, keeps a short array of scalars on one line and ends with
  // a newline.
  EXPECT_EQ(RunQx({"json", "format", dir / "pretty.json"}).out, "{\n    \"a\": {\n        \"b\": [1, 2]\n    }\n}\n");
}

TEST(JsonCli, GbkFileStaysGbk) {
  test::TempDir dir;
  dir.Write("gbk.json", "{\"name\":\"\xCA\xA2\xCA\xC0\"}");  // 盛世 in GBK
  const std::string file = dir / "gbk.json";
  // get prints the GBK value as UTF-8, and set writes the new value back in the file's own GBK
  // encoding.
  EXPECT_EQ(RunQx({"json", "get", file, "name"}).out, "盛世\n");
  ASSERT_EQ(RunQx({"json", "set", file, "title", "传奇"}).code, 0);
  EXPECT_EQ(dir.Read("gbk.json"), "{\"name\":\"\xCA\xA2\xCA\xC0\",\"title\":\"\xB4\xAB\xC6\xE6\"}");
}

TEST(JsonCli, MissingOrBrokenFilesFail) {
  test::TempDir dir;
  dir.Write("broken.json", "{\"a\":");
  EXPECT_EQ(RunQx({"json", "get", dir / "none.json", "a"}).code, 1);
  EXPECT_EQ(RunQx({"json", "get", dir / "broken.json", "a"}).code, 1);
  // set on a document that does not parse must fail before writing anything.
  EXPECT_EQ(RunQx({"json", "set", dir / "broken.json", "a", "1"}).code, 1);
  EXPECT_EQ(dir.Read("broken.json"), "{\"a\":") << "a document that does not parse is not overwritten";
}

}  // namespace
}  // namespace qx
