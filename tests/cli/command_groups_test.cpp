// Only the command group a command line names is built; help and unknown names still see
// every command.
#include "cli/command_groups.h"

#include <gtest/gtest.h>

#include "support/run_cli.h"

namespace qx::cli {
namespace {

// CommandWordOf returns the first argument that is neither a global option nor an option's value.
// "--drive" takes the next argument as its value, while "--drive=..." carries it inline. A
// "--help" before any word gives "", and so do option values with nothing after them.
TEST(CommandWord, SkipsGlobalOptionsAndTheirValues) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"ini", "get", "a.ini", "S", "K"}, "ini"},
      {{"--json", "engine", "read"}, "engine"},
      {{"--drive", "D=/srv/mir", "--json", "micro", "read"}, "micro"},
      {{"--drive=D=/srv/mir", "sync", "run"}, "sync"},
      {{"--help", "ini"}, ""},
      {{"ini", "--help-all"}, "ini"},
      {{"--drive", "D=/x"}, ""},
      {{}, ""},
  };
  for (const auto& [args, word] : cases) EXPECT_EQ(CommandWordOf(args), word) << testing::PrintToString(args);
}

TEST(CommandGroups, HelpListsEveryCommand) {
  const test::CliResult help = test::RunQx({"--help"});
  EXPECT_EQ(help.code, 0);
  // Each command must start an indented row of the help text, so a newline, two spaces and the
  // name followed by a space are looked for.
  for (const char* command : {"ini", "md5", "engine", "demo", "micro", "download", "public-ip", "sync", "guide"})
    EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), std::string::npos) << command << "\n" << help.out;
}

TEST(CommandGroups, EveryGroupOfACommandIsBuilt) {
  const test::CliResult engine = test::RunQx({"engine", "--help"});
  EXPECT_EQ(engine.code, 0);
  // All these subcommands are listed by "engine --help", so every group that adds subcommands to
  // engine was built.
  for (const char* sub : {"read", "clean", "speed-limit", "strip-exe", "plugin-collection"})
    EXPECT_NE(engine.out.find(std::string("  ") + sub + " "), std::string::npos) << sub << "\n" << engine.out;
}

TEST(CommandGroups, AnUnknownCommandIsAUsageError) {
  const test::CliResult unknown = test::RunQx({"--json", "nosuch"});
  // Status 2 marks a usage error, and the error text points the user to --help.
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.err.find("--help"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace qx::cli
