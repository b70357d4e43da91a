// RegexMatcher beyond the oracle table: the failure state, the queries' ranges, what the
// dialect refuses although newer engines accept it, and hostile input.
#include "common/regex/regex_matcher.h"

#include <gtest/gtest.h>

#include <string>

namespace qx {
namespace {

// The failed Run discards the results of the earlier successful one. Matches and groups are
// numbered from 1, the position for no match is -1, and Replace gives "" rather than the subject.
TEST(RegexMatcher, PatternThatDoesNotCompileLeavesEveryQueryEmpty) {
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Run("(\\d)", "a1"));
  EXPECT_FALSE(matcher.Run("(a", "a1"));
  EXPECT_EQ(matcher.MatchCount(), 0);
  EXPECT_EQ(matcher.MatchText(1), "");
  EXPECT_EQ(matcher.GroupText(1, 1), "");
  EXPECT_EQ(matcher.GroupCount(), 0);
  EXPECT_EQ(matcher.MatchPosition(1), -1);
  EXPECT_EQ(matcher.Replace("x"), "");
}

TEST(RegexMatcher, NoMatchIsSuccessWithZeroMatches) {
  RegexMatcher matcher;
  // Finding nothing still counts as success, unlike a pattern that does not compile, and Replace
  // returns the subject unchanged.
  EXPECT_TRUE(matcher.Run("z+", "abc"));
  EXPECT_EQ(matcher.MatchCount(), 0);
  EXPECT_EQ(matcher.GroupCount(), 0);
  EXPECT_EQ(matcher.Replace("-"), "abc") << "nothing matched, the subject comes back whole";
}

TEST(RegexMatcher, QueriesOutsideTheirRangeAreEmpty) {
  RegexMatcher matcher;
  // Match 1 is "a" and match 2 is "ab". Indices 0 and anything past the counts give "".
  ASSERT_TRUE(matcher.Run("(a)(b)?", "a ab"));
  ASSERT_EQ(matcher.MatchCount(), 2);
  EXPECT_EQ(matcher.GroupCount(), 2);
  EXPECT_EQ(matcher.MatchText(0), "");
  EXPECT_EQ(matcher.MatchText(3), "");
  EXPECT_EQ(matcher.GroupText(1, 0), "");
  EXPECT_EQ(matcher.GroupText(1, 3), "");
  EXPECT_EQ(matcher.GroupText(3, 1), "");
  EXPECT_EQ(matcher.GroupText(1, 2), "") << "an optional group that did not take part";
  EXPECT_EQ(matcher.GroupText(2, 2), "b");
}

// Run's trailing flags are, in order, case-sensitive, multiline, global and quote token, the same
// order the oracle test passes them. The defaults ignore case, are multiline and are global, and
// each call below turns one of them off.
TEST(RegexMatcher, DefaultsIgnoreCaseAreMultilineAndGlobal) {
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Run("^x", "X\nx"));
  EXPECT_EQ(matcher.MatchCount(), 2);
  ASSERT_TRUE(matcher.Run("^x", "X\nx", true));
  EXPECT_EQ(matcher.MatchCount(), 1);
  ASSERT_TRUE(matcher.Run("^x", "X\nx", false, false));
  EXPECT_EQ(matcher.MatchCount(), 1);
  ASSERT_TRUE(matcher.Run("x", "X\nx", false, true, false));
  EXPECT_EQ(matcher.Replace("-"), "-\nx");
}

TEST(RegexMatcher, QuoteTokenStandsForADoubleQuoteOnlyWhenAsked) {
  RegexMatcher matcher;
  // The lazy group stops at the first closing quote, so the two name values come out as separate
  // matches.
  ASSERT_TRUE(matcher.Run("name=#引号(.*?)#引号", "name=\"盛世\" name=\"b\"", false, true, true, true));
  ASSERT_EQ(matcher.MatchCount(), 2);
  EXPECT_EQ(matcher.GroupText(1, 1), "盛世");
  ASSERT_TRUE(matcher.Run("name=#引号(.*?)#引号", "name=\"盛世\"", false, true, true, false));
  EXPECT_EQ(matcher.MatchCount(), 0);
}

TEST(RegexMatcher, PositionsCountCharactersNotBytes) {
  RegexMatcher matcher;
  // In 第一区12 😀34, 12 starts at character 3 and 34 at character 7, since the emoji is counted as
  // one character.
  ASSERT_TRUE(matcher.Run("\\d+", "第一区12 😀34"));
  ASSERT_EQ(matcher.MatchCount(), 2);
  EXPECT_EQ(matcher.MatchPosition(1), 3);
  EXPECT_EQ(matcher.MatchPosition(2), 7) << "a character outside the BMP is one character too";
  ASSERT_TRUE(matcher.Run(".", "😀"));
  EXPECT_EQ(matcher.MatchText(1), "😀");
}

TEST(RegexMatcher, ReplacementKnowsOnlyGroupsAndWholeMatch) {
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Run("(b)", "abc"));
  // $$, $', $`, $0 and a lone $ are all copied literally, and only $1 is replaced, so the b in abc
  // is replaced by the whole template.
  EXPECT_EQ(matcher.Replace("$$|$'|$`|$0|$|$1"), "a$$|$'|$`|$0|$|bc");
}

TEST(RegexMatcher, ReplaceEachTakesItsTextLiterally) {
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Run("(\\w)x", "ax 中bx cy"));
  // The callback gets the 1-based match number, and its text is inserted without expanding $1.
  // "ax" is match 1 with group a, "bx" is match 2, and "cy" does not match.
  EXPECT_EQ(matcher.ReplaceEach([&](int match) { return "D:\\$1\\" + std::to_string(match) + matcher.GroupText(match, 1); }),
            "D:\\$1\\1a 中D:\\$1\\2b cy");
  ASSERT_TRUE(matcher.Run("z", "abc"));
  EXPECT_EQ(matcher.ReplaceEach([](int) { return std::string("-"); }), "abc") << "nothing matched";
}

// Syntax newer engines accept but the dialect does not have.
class RefusedSyntax : public ::testing::TestWithParam<const char*> {};

// Each of these patterns must be refused.
TEST_P(RefusedSyntax, DoesNotCompile) {
  RegexMatcher matcher;
  EXPECT_FALSE(matcher.Run(GetParam(), "ab"));
}

INSTANTIATE_TEST_SUITE_P(Dialect, RefusedSyntax,
                         ::testing::Values("(?<=a)b", "(?<!a)b", "(?<name>a)", "(?>a)", "(?#note)a", "(?i:a)",
                                           "(*FAIL)", "a{1}?{2}", "[a"));

TEST(RegexMatcher, CatastrophicBacktrackingStopsAtTheLimit) {
  RegexMatcher matcher;
  // "aa" at the start matches first. The (a+)+b branch then backtracks over the 5000 a's until the
  // step limit stops the search, yet Run still succeeds.
  const std::string subject = "aa " + std::string(5000, 'a');
  ASSERT_TRUE(matcher.Run("(a+)+b|aa", subject));
  EXPECT_TRUE(matcher.LimitHit());
  EXPECT_EQ(matcher.MatchCount(), 1) << "the match found before the limit is kept";
  EXPECT_EQ(matcher.Replace("x"), "x " + std::string(5000, 'a'));
}

TEST(RegexMatcher, DeepRepetitionOverALongSubjectDoesNotOverflow) {
  RegexMatcher matcher;
  // Run is case-sensitive and single-line here. The first branch never finds c, and the second
  // takes all 2,000,000 characters. The second match is the empty one at the end.
  const std::string subject(2'000'000, 'a');
  ASSERT_TRUE(matcher.Run("(a|b)*c|(?:a|b)*$", subject, true, false));
  EXPECT_FALSE(matcher.LimitHit());
  ASSERT_EQ(matcher.MatchCount(), 2);
  EXPECT_EQ(matcher.MatchText(1).size(), subject.size());
}

// open repeated depth times, then "a" and as many ")".
std::string Nested(std::size_t depth, const std::string& open) {
  // Nested(2, "(?:") gives "(?:(?:a))".
  std::string pattern;
  for (std::size_t i = 0; i < depth; ++i) pattern += open;
  return pattern + "a" + std::string(depth, ')');
}

TEST(RegexMatcher, GroupsNestAtMostTwoHundredFiftyDeep) {
  RegexMatcher matcher;
  // The subject is "xa", so the only match is at character 1. All 250 groups capture the same "a".
  ASSERT_TRUE(matcher.Run(Nested(250, "("), "xa"));
  EXPECT_EQ(matcher.MatchCount(), 1);
  EXPECT_EQ(matcher.GroupCount(), 250);
  EXPECT_EQ(matcher.GroupText(1, 250), "a");
  for (const char* open : {"(", "(?:", "(?=", "(?!"}) {
    // The limit applies to non-capturing groups and lookaheads as well, so it counts nesting, not
    // captures. A refused pattern leaves no matches.
    EXPECT_FALSE(matcher.Run(Nested(251, open), "a")) << open;
    EXPECT_FALSE(matcher.Run(Nested(50'000, open), "a")) << open << ": refused, no stack overflow";
    EXPECT_EQ(matcher.MatchCount(), 0);
  }
}

TEST(RegexMatcher, TenMegabyteSubject) {
  std::string subject;
  while (subject.size() < 10'000'000) subject += "E:\\客户端\\Data\\Hum.wil\r\nMap\\0.map\r\n";
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Run("(\\S+)", subject));
  EXPECT_FALSE(matcher.LimitHit());
  EXPECT_GT(matcher.MatchCount(), 500'000);
  const std::string replaced = matcher.Replace("D:\\$1");
  EXPECT_TRUE(replaced.starts_with("D:\\E:\\客户端\\Data\\Hum.wil\r\nD:\\Map\\0.map\r\n"));
  // Each match gains the three bytes of D:\, so the result grows by exactly three per match.
  EXPECT_EQ(replaced.size(), subject.size() + 3 * static_cast<std::size_t>(matcher.MatchCount()));
}

TEST(RegexMatcher, MalformedUtf8InTheSubjectIsSearchedAroundAndKept) {
  // The stray bytes are FF, FE, a lone C3 and a cut-short E4 B8. Counted one character each, they
  // make 11 characters, with "12" at character 7.
  const std::string subject =
      "ab\xFF\xFE"
      "cd\xC3"
      "12\xE4\xB8";
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Run("[a-z]+|\\d+", subject));
  ASSERT_EQ(matcher.MatchCount(), 3);
  EXPECT_EQ(matcher.MatchText(2), "cd");
  EXPECT_EQ(matcher.MatchPosition(3), 7) << "each stray byte counts as one character";
  EXPECT_EQ(matcher.Replace("<$&>"), "<ab>\xFF\xFE<cd>\xC3<12>\xE4\xB8");
  ASSERT_TRUE(matcher.Run("", subject));
  // There is one empty match at each of the 11 characters, plus one at the end.
  EXPECT_EQ(matcher.MatchCount(), 12) << "empty matches step over stray bytes one at a time";
  ASSERT_TRUE(matcher.Run(".", subject));
  // Only a, b, c, d, 1 and 2 match.
  EXPECT_EQ(matcher.MatchCount(), 6) << "a stray byte matches nothing, not even a dot";
}

TEST(RegexMatcher, PatternThatIsNotUtf8DoesNotCompile) {
  RegexMatcher matcher;
  // A subject with broken UTF-8 is searched, but a pattern with broken UTF-8 is refused.
  EXPECT_FALSE(matcher.Run("a\xFF", "a"));
}

}  // namespace
}  // namespace qx
