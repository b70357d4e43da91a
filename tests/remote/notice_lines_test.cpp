#include "remote/notice_lines.h"

#include <gtest/gtest.h>

#include <random>

#include "common/regex/regex_matcher.h"

namespace qx {
namespace {

constexpr std::string_view kFilePattern = R"(-文件-【(\S+)】-【(\S+)】-更新-【(\S+)】-【(\S+)】-)";
constexpr std::string_view kAdPattern = R"(-标题-(\S+)-(\S+)-链接-)";

// Texts built of the patterns' own pieces, blanks of several kinds and bytes that are no
// UTF-8 character, so that matches overlap, nest, break and run into each other.
std::string RandomText(std::mt19937& random, int least, int most) {
  static const std::vector<std::string> pieces = {
      "-文件-【", "】-【", "】-更新-【", "】-",          "【",     "】",     "-",         "更新",
      "a",        "Ab",    "-标题-",     "-链接-",       "链接",   " ",      "\r\n",      "\t",
      "\u3000",   "\xa0",  "\xff",       "\xed\xb3\x80", "\u00a0", "名.zip", "http://x/", "\u2028"};
  std::string text;
  const int count = std::uniform_int_distribution<int>(least, most)(random);
  for (int i = 0; i < count; ++i)
    text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
  return text;
}

// A random text, or the frame of a line with random texts in and around it.
std::string RandomNote(std::mt19937& random, int round) {
  const auto part = [&] { return RandomText(random, 1, 3); };
  switch (round % 3) {
    case 1:
      return part() + "-文件-【" + part() + "】-【" + part() + "】-更新-【" + part() + "】-【" + part() + "】-" +
             part();
    case 2:
      return part() + "-标题-" + part() + "-" + part() + "-链接-" + part();
    default:
      return RandomText(random, 0, 24);
  }
}

// What a regular expression search for every match gives, as (group 1, group 2, ...).
std::vector<std::vector<std::string>> RegexGroups(std::string_view pattern, const std::string& text, int groups) {
  RegexMatcher matcher;
  EXPECT_TRUE(matcher.Run(pattern, text));
  EXPECT_FALSE(matcher.LimitHit());
  std::vector<std::vector<std::string>> found;
  for (int match = 1; match <= matcher.MatchCount(); ++match) {
    found.emplace_back();
    for (int group = 1; group <= groups; ++group) found.back().push_back(matcher.GroupText(match, group));
  }
  return found;
}

TEST(NoticeLines, FindWhatTheRegularExpressionsFind) {
  std::mt19937 random(25);
  int matched = 0;
  for (int round = 0; round < 30000; ++round) {
    const std::string text = RandomNote(random, round);
    std::vector<std::vector<std::string>> files, ads;
    for (const NoticeFile& file : FindFileLines(text)) files.push_back({file.name, file.url, file.md5, file.category});
    for (const NoticeAd& ad : FindAdLines(text)) ads.push_back({ad.title, ad.link});
    ASSERT_EQ(files, RegexGroups(kFilePattern, text, 4)) << text;
    ASSERT_EQ(ads, RegexGroups(kAdPattern, text, 2)) << text;
    matched += static_cast<int>(files.size() + ads.size());
  }
  EXPECT_GT(matched, 2000);  // the texts exercise matches, not only misses
}

TEST(NoticeLines, LinesRunTogetherAreOneEntry) {
  const std::vector<NoticeFile> files = FindFileLines(
      "-文件-【a.zip】-【http://f/a】-更新-【d】-【引擎】-\r\n"
      "x-文件-【b.zip】-【u】-更新-【d】-【微端】--文件-【c.zip】-【v】-更新-【e】-【工具】-tail\u3000"
      "-文件-【c d】-【u】-更新-【d】-【工具】-");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].category, "引擎");
  // Two entries run together are one entry whose first field holds the front of the second.
  EXPECT_EQ(files[1].name, "b.zip】-【u】-更新-【d】-【微端】--文件-【c.zip");
  EXPECT_EQ(files[1].url, "v");
  EXPECT_EQ(files[1].category, "工具");
}

}  // namespace
}  // namespace qx
