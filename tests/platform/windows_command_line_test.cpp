/*
 * Checks each shared quoting case two ways. QuoteWindowsArgument must produce the listed text, and
 * SplitWindowsCommandLine must read that text back to the argument. Further tests cover a full
 * command line round-tripping, splitting by the runtime's rules, and the batch-file builder's
 * refusals and cmd.exe wrapping.
 */
#include "common/process/windows_command_line.h"

#include <gtest/gtest.h>

#include "platform/windows_command_line_cases.h"

namespace qx {
namespace {

TEST(WindowsCommandLine, QuotesEachArgumentAsTheRuntimeReadsIt) {
  for (const test::QuotingCase& c : test::QuotingCases()) {
    EXPECT_EQ(QuoteWindowsArgument(c.argument), c.quoted) << c.argument;
    // A quoted program path is put first so the case lands in the second slot; an empty argument
    // ("") must still count as one.
    const std::vector<std::string> read = SplitWindowsCommandLine("\"C:\\p.exe\" " + c.quoted);
    ASSERT_EQ(read.size(), 2u) << c.quoted;
    EXPECT_EQ(read[1], c.argument) << c.quoted;
  }
}

TEST(WindowsCommandLine, AllArgumentsTogetherRoundTrip) {
  std::vector<std::string> arguments;
  for (const test::QuotingCase& c : test::QuotingCases()) arguments.push_back(c.argument);
  const std::string line = WindowsCommandLine("C:\\Program Files\\x\\a.exe", arguments);
  std::vector<std::string> expected = {"C:\\Program Files\\x\\a.exe"};
  expected.insert(expected.end(), arguments.begin(), arguments.end());
  EXPECT_EQ(SplitWindowsCommandLine(line), expected);
}

// Worked example: x\\"y z" becomes x\y z, because two backslashes before a quote give one, and the
// quote opens a quoted run. In the last argument, "" inside quotes gives a single quote, so "a""b"
// is a"b.
TEST(WindowsCommandLine, SplitsAsTheRuntimeDoes) {
  // The program keeps its backslashes; "" inside quotes is one quote; blanks separate.
  EXPECT_EQ(SplitWindowsCommandLine("C:\\a\\b.exe  x\\\\\"y z\" \"a\"\"b\""),
            (std::vector<std::string>{"C:\\a\\b.exe", "x\\y z", "a\"b"}));
  // A closing quote ends the program name, so x right after it is a separate argument even with no
  // blank.
  EXPECT_EQ(SplitWindowsCommandLine("\"C:\\with blank\\p.exe\"x"),
            (std::vector<std::string>{"C:\\with blank\\p.exe", "x"}));
}

// Percent signs, double quotes, and line breaks are refused. Shell symbols pass, because each
// argument holding them is put in quotes: a&b is quoted here, though plain runtime quoting leaves
// x&y|z bare. The whole line is wrapped once more in quotes for /s /c.
TEST(WindowsCommandLine, BatchFilesRefuseWhatTheInterpreterWouldChange) {
  for (const char* bad : {"100%", "say \"x\"", "two\nlines", "cr\r"})
    EXPECT_FALSE(BatchArgumentProblem(bad).empty()) << bad;
  for (const char* fine : {"plain", "a & b", "x|y", "<in>", "^", "D:\\传奇 服"})
    EXPECT_TRUE(BatchArgumentProblem(fine).empty()) << fine;
  EXPECT_EQ(BatchCommandLine("D:\\Mir\\start all.bat", {"a&b", "plain", "", "x y"}),
            "cmd.exe /d /s /c \"\"D:\\Mir\\start all.bat\" \"a&b\" plain \"\" \"x y\"\"");
}

}  // namespace
}  // namespace qx
