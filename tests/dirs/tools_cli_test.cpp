/*
 * Runs qx tools as a command against a temporary tool folder and a temporary drive. It covers
 * listing the programs in 扩展功能, adding a program, starting one with the server folder as its
 * argument, and the refusals for missing programs, non-programs and names with line breaks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/run_cli.h"
#include "support/temp_dir.h"
#include "support/tool_dir_scope.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::RunQx;

TEST(ToolsCli, ListStartAndAdd) {
  test::ToolDirScope tool;
  test::TempDrive drive;
  fs::create_directories(drive / "My Mir");
  tool.dir.Write("扩展功能/b.exe", "MZ");
  // Writes beside itself, then renames: the test must never read a half-written file.
  tool.dir.Write("Tools/record.sh",
                 "#!/bin/sh\nd=\"$(dirname \"$0\")\"\nprintf '%s|' \"$@\" > \"$d/args.tmp\" && mv \"$d/args.tmp\" \"$d/args.txt\"\n");
  ::chmod((tool.dir / "Tools/record.sh").c_str(), 0755);

  // The add reports a Windows-form path ending in "record.LNK", while list and start use the entry
  // name "record.desktop".
  const test::CliResult added = RunQx({"tools", "add", tool.dir / "Tools/record.sh"});
  EXPECT_EQ(added.code, 0) << added.err;
  EXPECT_EQ(added.out, tool.dir.path() + "\\扩展功能\\record.LNK\n");
  EXPECT_EQ(RunQx({"tools", "list"}).out, "b.exe\nrecord.desktop\n");
  EXPECT_EQ(RunQx({"--json", "tools", "list"}).out, "[\"b.exe\",\"record.desktop\"]\n");

  const test::CliResult started = RunQx({"tools", "start", "record.desktop", drive / "My Mir"});
  EXPECT_EQ(started.code, 0) << started.err;
  // start returns before the script has run. Polling allows up to 1000 × 10 ms = 10 s for
  // args.txt, and the script's rename means the file only appears once it is complete.
  for (int tries = 0; tries < 1000 && !fs::exists(tool.dir / "Tools/args.txt"); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The script writes each argument followed by '|'. A single '|' shows that "D:\My Mir\", space
  // included, arrived as exactly one argument.
  EXPECT_EQ(tool.dir.Read("Tools/args.txt"), "D:\\My Mir\\|") << "the server folder, one argument";

  const test::CliResult gone = RunQx({"tools", "start", "gone.exe"});
  EXPECT_EQ(gone.code, 1);
  EXPECT_EQ(gone.err, "扩展功能\\gone.exe缺失\n");
  tool.dir.Write("Tools/x.exe.txt", "");
  const test::CliResult notProgram = RunQx({"--json", "tools", "add", tool.dir / "Tools/x.exe.txt"});
  EXPECT_EQ(notProgram.code, 1);
  EXPECT_EQ(notProgram.out, "{\"ok\":false,\"notice\":\"不是EXE?\",\"detail\":\"\"}\n");
}

// A program name holding "\nExec=" is refused before anything is written, so the 扩展功能 folder is
// never created.
TEST(ToolsCli, AddRefusesAProgramWhoseNameHoldsALineBreak) {
  test::ToolDirScope tool;
  tool.dir.Write("Tools/a\nExec=evil.exe", "MZ");
  const test::CliResult added = RunQx({"tools", "add", tool.dir / "Tools/a\nExec=evil.exe"});
  EXPECT_EQ(added.code, 1);
  EXPECT_EQ(added.err, "程序路径不能含有换行或控制字符\n");
  EXPECT_FALSE(fs::exists(tool.dir / "扩展功能")) << "nothing written";
}

}  // namespace
}  // namespace qx
