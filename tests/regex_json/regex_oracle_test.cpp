// RegexMatcher against the script engine's RegExp (node): the same matches, positions,
// groups and replacement for every feature of the dialect and for the patterns the tool
// itself uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/regex/regex_matcher.h"
#include "node_oracle.h"

namespace qx {
namespace {

using namespace std::string_literals;

struct RegexCase {
  std::string name;
  std::string pattern;
  std::string flags;  // c case-sensitive, m multiline, g global, q quote token
  std::string subject;
  std::string replacement;
};

// Lines end in CRLF, one local address is a bracketed IPv6 address, and the UDP row has no state,
// so NetstatPorts is tested on each form.
const std::string kNetstat =
    "\r\n活动连接\r\n\r\n  协议  本地地址          外部地址        状态           PID\r\n"
    "  TCP    0.0.0.0:135            0.0.0.0:0              LISTENING       1044\r\n"
    "  TCP    127.0.0.1:7000         0.0.0.0:0              LISTENING       2000\r\n"
    "  UDP    0.0.0.0:5353           *:*                                    1688\r\n"
    "  TCP    [::]:445               [::]:0                 LISTENING       4\r\n";

// Folder names appear in several letter cases, such as Data, data and GRAPHICS\WEAPON, so
// ResourceList relies on matching that ignores case.
const std::string kPackageList =
    "E:\\传奇客户端\\Data\\Hum.wil\r\n"
    "E:\\传奇客户端\\data\\Weapon.wix|1234\r\n"
    "E:\\传奇客户端\\Graphics\\Human\\0001.png\r\n"
    "E:\\传奇客户端\\GRAPHICS\\WEAPON\\77.png\r\n"
    "E:\\传奇客户端\\Map\\0.map\r\n"
    "E:\\传奇客户端\\Data\\NewopUI.Pak\r\n";

// The whole table goes to node once. For an invalid pattern, the subject and replacement are sent
// but never checked.
const std::vector<RegexCase> kCases = {
    // The patterns the tool uses.
    {"NetstatPorts", R"(\s+(?:TCP|UDP)\s+\S+\:(\d+)\s+.*)", "g", kNetstat, "\r\n$1"},
    {"ListAddress", R"(https?://([\w\.\-]+):(\d+)/(?:.*/)?([^/\s]+)$)", "mgq",
     "http://1.2.3.4:8080/lists/列表.txt\r\nHTTPS://srv-a.example:80/a/b/QX列表.TXT", "[$1|$2|$3]"},
    {"ListAddressPlaceholder", R"(https?://([\w\.\-]+):(\d+)/(?:.*/)?([^/\s]+)$)", "mgq", "http://IP:端口/列表.txt",
     ""},
    {"ZoneMark", R"(\d+区|\d+号|\d+号区|\d+号\-\d+号区|[一二三四五六七八九十]+区)", "g",
     "热血传奇12区 二十区 3号-5号区 7号 龙城", ""},
    {"ResourceList", R"(.*((data|Graphics\\Human|Graphics\\Weapon)\\.*))", "g", kPackageList, "D:\\新补丁\\$1"},
    {"PrefixEveryWord", R"((\S+))", "g", "Data\\a.wil  Data\\b.wil\r\nMap\\c.map", "E:\\客户端\\$1"},
    {"NoticeFiles", "-文件-【(\\S+)】-【(\\S+)】-更新-【(\\S+)】-【(\\S+)】-", "g",
     "-文件-【微端.zip】-【http://x/y.zip】-更新-【0123abcd】-【微端】-\r\n"
     "-文件-【坏 名】-【u】-更新-【m】-【c】-\r\n-文件-【引擎.rar】-【http://x/e.rar】-更新-【ff00】-【引擎】-",
     "<$1,$4>"},
    {"GateText", R"((\d+\.\d+\.\d+\.\d+):(\d+) (.*))", "g",
     "127.0.0.1:7000 本机\r\n192.168.1.2:7100 网关 二\r\n10.0.0.9:7200 三", "$3"},
    {"GateHostUnescapedDots", R"(\d+.\d+.\d+.\d+)", "g", "GateAddr=192x168y1z2:7000", ""},
    {"RobotLine", R"(^(?!;)\S+\s+(.*))", "mg", ";注释 行\r\n机器人1 AutoRun\r\n机器人2  EveryDay 12:00\r\n", "($1)"},
    {"BlankLines", R"(\n\s*\r)", "g", "a\r\n\r\n  \r\nb\r\n\r\nc", ""},
    {"MetaCharset", R"(<meta.+?charset=[^\w]?([-\w]+))", "g",
     "<html><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">", "$1"},
    {"BackslashToSpace", R"((\\))", "g", "Data\\UI\\a.pak|12 Map\\b.map", " "},
    {"BarAndRest", R"((\|\S+))", "g", "Data\\a.pak|12|x b|c d", ""},
    {"InterfaceLines", R"(.*UI.*)", "g", "Data\\NewopUI.Pak\r\nData\\Hum.wil\r\nui\\x.pak", ""},
    // Letter case.
    {"IgnoreCase", "hello", "g", "Hello HELLO hello hElLo", "*"},
    {"CaseSensitive", "hello", "cg", "Hello HELLO hello", "*"},
    {"IgnoreCaseRanges", "[a-z]+", "g", "ABC def", "<$&>"},
    {"IgnoreCaseGreekCyrillicFullWidth", "σ+|я|ａ", "g", "ΣσςЯяＡａ", "."},
    {"IgnoreCaseBackReference", R"((a)\1)", "g", "aA Aa", ""},
    // Anchors and lines.
    {"MultilineAnchors", R"(^\w+$)", "mg", "ab\r\ncd\rxy\n\nz\u2028w", ""},
    {"MultilineEmptyStarts", "^", "mg", "a\nb\r\nc", "> "},
    {"MultilineEmptyEnds", "$", "mg", "a\nb\r\nc", "<"},
    {"CaretWithoutMultiline", R"(^\w)", "g", "a\nb", ""},
    {"DollarOnlyAtVeryEnd", R"(\d$)", "g", "1\n2\n", ""},
    {"DollarAtEnd", R"(\d$)", "g", "1\n2", ""},
    {"DotStopsAtLineBreaks", ".+", "g", "ab\rcd\r\nef\ngh\u2028ij", "[$&]"},
    {"DotStarOverCrLf", "(.*)", "g", "x\r\ny", "<$1>"},
    // Classes and escapes.
    {"ScriptWhiteSpace", R"(a\sb)", "g", "a\u3000b a\u00a0b a\tb a\u2028b a\u0085b a\ufeffb a\u200bb", ""},
    {"NonSpace", R"(\S+)", "g", "中文\u3000x\u00a0y", ""},
    {"AsciiWordCharacters", R"(\w+)", "g", "abc中文def_1 ａｂ", ""},
    {"WordBoundaries", R"(\b)", "g", "ab 中a_b", "|"},
    {"NonWordBoundary", R"(\B)", "g", "ab 中", "|"},
    {"Digits", R"(\d+\D)", "g", "12a ３4b", ""},
    {"ClassWithNonSpace", R"([\S]+)", "g", "a b\u3000c", ""},
    {"NegatedClassWithNonSpace", R"([^\S\n]+)", "g", "a \t\n b\u3000c", "_"},
    {"ClassWithLetterAndNonSpace", R"([^a\S]+|[a\S]{2})", "g", "ab  a", "_"},
    {"ClassEscapeBeforeHyphen", R"([\d-z]+)", "g", "1-z y", ""},
    {"AnyAndNoCharacterClasses", R"(a[^]b|c[]d)", "g", "a\nb cd", ""},
    {"CharacterEscapes", R"(\x41\u4e2d\cJ\0\101\v\t\f)", "cg", "A中\n\0A\v\t\f"s, ""},
    {"SurrogatePairEscape", R"(\ud83d\ude00)", "g", "x😀", "!"},
    {"IdentityEscapes", R"(\A\z\Q\E\e\a\h\R\X\N\G\K\p\k\8\-)", "cg", "AzQEeahRXNGKpk8-", ""},
    {"OctalWhenGroupMissing", R"((a)\2)", "g", "a\x02"s, ""},
    {"ControlWithoutLetter", R"(\c1)", "g", "\\c1", ""},
    {"BackslashInsideClass", R"([\b\-\]\\])", "g", "a\b-]\\", "#"},
    {"LiteralBraces", R"(a{,3}|x{|y{1|\}|])", "g", "a{,3} x{ y{1 } ]", ""},
    {"BracedQuantifiers", R"(a{2}|b{2,}|c{1,2})", "g", "aaa bbbb ccc", "[$&]"},
    {"BracketsAroundPosixName", R"([[:alpha:]])", "g", "a:] [", ""},
    // Groups, references, lookahead, laziness.
    {"BackReferences", R"((\w)\1)", "g", "aabbcd", ""},
    {"ForwardReference", R"(\2(a)(b))", "g", "ab", "$2$1"},
    {"Lookahead", R"(\d+(?=元))", "g", "100元 200美元 300", ""},
    {"NegativeLookahead", R"(\d+(?!元|\d))", "g", "100元 200美元 300", ""},
    {"LazyQuantifiers", R"(<.+?>|a{2,3}?)", "g", "<a><b> aaaa", "[$&]"},
    {"AlternationOrder", R"(a|ab)", "g", "ab", ""},
    {"OptionalGroupNotTaken", R"((a)?(b))", "g", "b ab", "[$1|$2]"},
    {"AlternativeGroups", R"((x)|(y))", "g", "y x", "[$1|$2]"},
    {"NonCapturingGroup", R"((?:ab)+(c))", "g", "ababc", "$1"},
    {"QuoteToken", "value=#引号(.*?)#引号", "gq", "value=\"abc\" VALUE=\"d\" value='e'", "<$1>"},
    {"QuoteTokenOff", "value=#引号(.*?)#引号", "g", "value=#引号x#引号", "<$1>"},
    // Global iteration and replacement.
    {"FirstMatchOnly", R"(\d)", "", "a1b2c3", "#"},
    {"EmptyMatchesAdvance", "a*", "g", "baaac", "-"},
    {"EmptyPattern", "", "g", "abc", "-"},
    {"EmptyPatternFirstOnly", "", "", "abc", "-"},
    {"ChineseEmptyMatches", "x*", "g", "中文", "|"},
    {"ReplacementWholeMatchTwice", R"(\d+)", "g", "a12b3", "$&$&"},
    {"ReplacementMissingGroupIsLiteral", R"((\d))", "g", "a1", "$2"},
    {"ReplacementTwoDigitsReadAsOne", R"((\d))", "g", "a1", "$10"},
    {"ReplacementLineBreakBeforeGroup", R"(-(\w+))", "g", "a-b-c", "\r\n$1"},
    {"ReplacementNoGroups", "x", "g", "axbx", "$1"},
    // Patterns that are not valid.
    {"InvalidOpenParen", "(", "g", "(", ""},
    {"InvalidCloseParen", ")", "g", ")", ""},
    {"InvalidOpenClass", "[a", "g", "a", ""},
    {"InvalidNothingToRepeat", "*a", "g", "a", ""},
    {"InvalidDoubleQuantifier", "a**", "g", "a", ""},
    {"InvalidPossessive", "a++", "g", "a", ""},
    {"InvalidQuantifiedQuantifier", "a{1}{2}", "g", "a", ""},
    {"InvalidBracedAtStart", "{1}", "g", "{1}", ""},
    {"InvalidReversedRange", "[z-a]", "g", "a", ""},
    {"InvalidReversedCount", "a{2,1}", "g", "a", ""},
    {"InvalidTrailingBackslash", "a\\", "g", "a", ""},
    {"InvalidInlineOption", "(?i)a", "g", "a", ""},
    {"InvalidPythonGroup", "(?P<n>a)", "g", "a", ""},
    {"InvalidQuantifiedAnchor", "^*", "g", "a", ""},
    {"InvalidQuantifiedBoundary", "\\b+", "g", "a", ""},
};

// Makes gtest print a failing case by its name alone.
void PrintTo(const RegexCase& c, std::ostream* os) { *os << c.name; }

class RegexOracleTest : public ::testing::TestWithParam<RegexCase> {};

TEST_P(RegexOracleTest, SameMatchesGroupsAndReplacement) {
  const RegexCase& c = GetParam();
  // The row is a status ("invalid" when node refuses the pattern), the replaced text, then per
  // match its text, position, group count and that many group texts. For (a)?(b) on "b ab", the
  // row after the replaced text is b, 0, 2, "", b, then ab, 2, 2, a, b.
  const test::OracleRow& expected = test::OracleAnswer("regex_oracle.js", kCases, c, [](const RegexCase& k) {
    return test::OracleRow{k.pattern, k.flags, k.subject, k.replacement};
  });
  ASSERT_FALSE(expected.empty());

  RegexMatcher matcher;
  // For "mgq" this passes false, true, true, true. An empty flags string ignores case and keeps
  // only the first match without multiline.
  const bool ok =
      matcher.Run(c.pattern, c.subject, c.flags.find('c') != std::string::npos, c.flags.find('m') != std::string::npos,
                  c.flags.find('g') != std::string::npos, c.flags.find('q') != std::string::npos);
  // For a refused pattern, only the refusal and the empty result are checked.
  if (expected[0] == "invalid") {
    EXPECT_FALSE(ok);
    EXPECT_EQ(matcher.MatchCount(), 0);
    return;
  }
  ASSERT_TRUE(ok);
  EXPECT_EQ(matcher.Replace(c.replacement), expected[1]);
  std::size_t at = 2;
  int match = 0;
  // Each match consumes 3 + groups fields, and the walk ends when fewer than three fields remain.
  while (at + 3 <= expected.size()) {
    ++match;
    const int groups = std::stoi(expected[at + 2]);
    EXPECT_EQ(matcher.MatchText(match), expected[at]) << "match " << match;
    EXPECT_EQ(matcher.MatchPosition(match), std::stoll(expected[at + 1])) << "match " << match;
    // GroupCount belongs to the pattern, so every match block must report the same number.
    EXPECT_EQ(matcher.GroupCount(), groups);
    for (int g = 1; g <= groups; ++g)
      EXPECT_EQ(matcher.GroupText(match, g), expected[at + 2 + static_cast<std::size_t>(g)])
          << "match " << match << " group " << g;
    at += 3 + static_cast<std::size_t>(groups);
  }
  // Fails when the matcher found more matches than the oracle listed.
  EXPECT_EQ(matcher.MatchCount(), match);
}

INSTANTIATE_TEST_SUITE_P(Dialect, RegexOracleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qx
