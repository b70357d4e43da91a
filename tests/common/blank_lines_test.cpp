// The blank-line cleaner of rebuilt list files.
#include "common/text/blank_lines.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(RemoveBlankLines, BlankLinesGoThenOneLeadingAndOneTrailingLineBreak) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\r\n\r\nb", "a\r\nb"},   {"a\r\n  \t\r\nb\r\n", "a\r\nb"},
      {"\r\na\r\n", "a"},         {"\r\n\r\n\r\na", "a"},  // the blank line goes, then one leading CR LF
      {"a\r\n\r\n\r\n", "a"},     {"a\nb", "a\nb"},        // LF alone is no blank line
      {"a\r\n中\r\n", "a\r\n中"}, {"", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(RemoveBlankLines(text), expected) << text;
}

}  // namespace
}  // namespace qx
