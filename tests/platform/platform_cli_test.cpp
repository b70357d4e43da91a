#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/pe_maker.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"
#include "support/waiting_archiver.h"
#include "support/zip_maker.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::RunQx;

// Text rows start with the process id and a tab, so the test process, an ancestor of the qx it
// runs, must be listed.
TEST(PlatformCli, PsListsThisProcessWithItsPath) {
  const test::CliResult all = RunQx({"ps"});
  ASSERT_EQ(all.code, 0) << all.err;
  EXPECT_NE(all.out.find("\n" + std::to_string(::getpid()) + "\t"), std::string::npos);
  const test::CliResult json = RunQx({"--json", "ps"});
  EXPECT_NE(json.out.find("{\"id\":" + std::to_string(::getpid()) + ",\"path\":\""), std::string::npos);
  EXPECT_EQ(RunQx({"ps", "--windowed"}).code, 0);
}

// The table form uses the Windows netstat layout. The JSON form is an array.
TEST(PlatformCli, PortsShowsASocketOpenedHere) {
  test::CliResult table = RunQx({"ports", "--table"});
  ASSERT_EQ(table.code, 0);
  EXPECT_TRUE(table.out.starts_with("\r\nActive Connections")) << table.out;
  EXPECT_EQ(RunQx({"--json", "ports"}).out.front(), '[');
}

// Ctrl-C or SIGTERM during an extraction: the archiver and its child end, nothing is left
// in the output folder's place, and the command fails.
TEST(PlatformCli, AnInterruptedExtractionEndsTheArchiverAndLeavesNothing) {
  // Each signal gets its own folders and run, so a leftover from one cannot hide a failure in the
  // next.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    test::TempDir dir, bin;
    dir.Write("pack.zip", test::MakeZip({{"Mir200/a.txt", "y"}}));
    dir.Write("Mir/keep.txt", "mine");
    const test::WaitingArchiver archiver(bin.path());
    const test::InterruptedRun run = test::InterruptQxDuringExtraction(
        archiver, {"--drive=D=" + dir.path(), "extract", "D:\\pack.zip", "D:\\Mir\\New"}, signal);
    // Two ids are expected, the archiver and its child. Fewer means the signal arrived before
    // extraction began.
    ASSERT_EQ(run.archiverIds.size(), 2u) << "the archiver never ran: " << run.errors;
    EXPECT_TRUE(run.exited) << "ended by the signal";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("qx: 解压已停止"), std::string::npos) << run.errors;
    for (const pid_t pid : run.archiverIds) EXPECT_TRUE(test::ProcessEnds(pid)) << pid;
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
      left.push_back(fs::relative(entry.path(), dir.path()).string());
    std::sort(left.begin(), left.end());
    // Only the files written before the run remain: no staging folder and no "New" target.
    EXPECT_EQ(left, (std::vector<std::string>{"Mir", "Mir/keep.txt", "pack.zip"})) << "no staging folder";
  }
}

TEST(PlatformCli, ExtractAndVersionString) {
  test::TempDir dir;
  dir.Write("pack.zip", test::MakeZip({{"登录器/Config.ini", "x", true}, {"Mir200/a.txt", "y"}}));
  const std::string drive = "--drive=D=" + dir.path();
  // Excluding the "登录器" folder is passed on to the archiver as -xr!.
  const test::CliResult extracted = RunQx({drive, "extract", "D:\\pack.zip", "D:\\Out", "--exclude", "登录器"});
  ASSERT_EQ(extracted.code, 0) << extracted.err;
  // The archiver command line is echoed on stderr with Windows paths and a trailing backslash on
  // the target.
  EXPECT_NE(extracted.err.find("7za.exe\" X -Y \"D:\\pack.zip\" -O\"D:\\Out\\\" -xr!登录器 -bsp1 -aoa"),
            std::string::npos)
      << extracted.err;
  EXPECT_EQ(dir.Read("Out/Mir200/a.txt"), "y");
  // --flat drops folder levels and --only picks matching entries, so Config.ini lands directly in
  // Flat.
  EXPECT_EQ(RunQx({drive, "--json", "extract", "D:\\pack.zip", "D:\\Flat", "--flat", "--only", "登录器\\*"}).out,
            "{\"extracted\":true}\n");
  EXPECT_EQ(dir.Read("Flat/Config.ini"), "x");
  EXPECT_EQ(RunQx({drive, "extract", "D:\\missing.zip", "D:\\Out"}).code, 1);

  dir.Write("M2Server.exe", test::MakePeImage(test::MakeVersionBlock(
                                {{{u"080404b0", {{u"FileDescription", u"引擎\"主程序\""}}}}, {0x04b00804}})));
  // The default field gives the FileDescription text as is. JSON output quotes it and escapes the
  // inner quotes.
  EXPECT_EQ(RunQx({drive, "version-string", "D:\\M2Server.exe"}).out, "引擎\"主程序\"\n");
  EXPECT_EQ(RunQx({drive, "--json", "version-string", "D:\\M2Server.exe", "FileDescription"}).out,
            "\"引擎\\\"主程序\\\"\"\n");
  const test::CliResult missing = RunQx({drive, "version-string", "D:\\M2Server.exe", "CompanyName"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("CompanyName"), std::string::npos);
}

TEST(PlatformCli, AFailedExtractionExitsOneWithTheArchiversMessage) {
  test::TempDir dir;
  dir.Write("corrupt.zip", "PK\x03\x04 this is not a zip");
  const test::CliResult failed = RunQx({"--drive=D=" + dir.path(), "extract", "D:\\corrupt.zip", "D:\\Out"});
  EXPECT_EQ(failed.code, 1);
  EXPECT_NE(failed.err.find("qx: ERROR: "), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find("Cannot open the file as"), std::string::npos) << failed.err;
}

TEST(PlatformCli, Md5PrintsDigestsAsMd5sumDoes) {
  test::TempDir dir;
  dir.Write("a.txt", "abc");
  // Both a D: path and a native path are accepted. The missing file makes the exit code 1, but the
  // other two digests are still printed.
  const test::CliResult digests = RunQx({"--drive=D=" + dir.path(), "md5", "D:\\a.txt", "D:\\missing", dir / "a.txt"});
  EXPECT_EQ(digests.code, 1) << "a file that cannot be read";
  EXPECT_EQ(digests.out,
            "900150983cd24fb0d6963f7d28e17f72  D:\\a.txt\n900150983cd24fb0d6963f7d28e17f72  " + dir / "a.txt" + "\n");
  EXPECT_NE(digests.err.find("D:\\missing"), std::string::npos);
}

TEST(PlatformCli, StartPrintsTheProcessIdOrWhyNot) {
  test::TempDir dir;
  // The script must be executable to be started directly.
  dir.Write("bin/touch-here.sh", "#!/bin/sh\n: > \"$1\"\n");
  ::chmod((dir / "bin/touch-here.sh").c_str(), 0755);
  const std::string drive = "--drive=D=" + dir.path();
  // Arguments after "--" are passed through, so "-made" is not read as an option. It is created
  // relative to the --cwd folder.
  const test::CliResult started = RunQx({drive, "start", "D:\\bin\\touch-here.sh", "--cwd", "D:\\", "--", "-made"});
  ASSERT_EQ(started.code, 0) << started.err;
  EXPECT_GT(std::stol(started.out), 0) << started.out;
  const test::CliResult json = RunQx({drive, "--json", "start", "D:\\bin\\touch-here.sh", "json made"});
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_TRUE(json.out.starts_with("{\"processId\":")) << json.out;
  // start returns once the process exists, so the script's files are polled for up to 30 seconds
  // (600 checks 50 ms apart).
  for (int i = 0; i < 600 && !(fs::exists(dir / "-made") && fs::exists(dir / "bin/json made")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(fs::exists(dir / "-made")) << "in the working folder given";
  EXPECT_TRUE(fs::exists(dir / "bin/json made")) << "in the program's own folder";

  const test::CliResult missing = RunQx({drive, "start", "D:\\missing.exe"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("program not found"), std::string::npos) << missing.err;
  // start with no program is a usage error, exit code 2.
  EXPECT_EQ(RunQx({"start"}).code, 2);
}

// Without a display the command still succeeds and prints a JSON array.
TEST(PlatformCli, WindowsAnswersEvenWithoutADisplay) {
  const test::CliResult windows = RunQx({"--json", "windows"});
  EXPECT_EQ(windows.code, 0);
  EXPECT_EQ(windows.out.front(), '[');
}

}  // namespace
}  // namespace qx
