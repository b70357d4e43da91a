// The command lines the Windows starter builds, read back by the system's own
// CommandLineToArgvW: every argument arrives as it was given.
// <windows.h> comes before the headers that need it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <gtest/gtest.h>

#include "common/platform/windows/wide_text.h"
#include "common/process/windows_command_line.h"
#include "platform/windows_command_line_cases.h"

namespace qx {
namespace {

std::vector<std::string> SystemSplit(const std::string& line) {
  int count = 0;
  wchar_t** words = ::CommandLineToArgvW(windows::Wide(line).c_str(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; words && i < count; ++i) arguments.push_back(windows::Utf8(words[i]));
  ::LocalFree(words);
  return arguments;
}

TEST(CommandLineToArgvW, ReadsEveryQuotedArgumentBack) {
  for (const test::QuotingCase& c : test::QuotingCases()) {
    const std::vector<std::string> read = SystemSplit(WindowsCommandLine("C:\\Program Files\\x\\a.exe", {c.argument}));
    ASSERT_EQ(read.size(), 2u) << c.quoted;
    EXPECT_EQ(read[0], "C:\\Program Files\\x\\a.exe");
    EXPECT_EQ(read[1], c.argument) << c.quoted;
  }
}

TEST(CommandLineToArgvW, AgreesWithTheToolsOwnSplit) {
  for (const char* line : {"a.exe  x\\\\\"y z\" \"a\\\"b\"", "\"C:\\with blank\\p.exe\" one\ttwo", "p.exe \"\" x\\"})
    EXPECT_EQ(SystemSplit(line), SplitWindowsCommandLine(line)) << line;
}

}  // namespace
}  // namespace qx
