// qx micro list|add|remove|sort|start|stop, run in-process against the registry of a
// temporary tool folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/json/json_document.h"
#include "common/platform/platform.h"
#include "common/process/process_ops.h"
#include "common/text/gbk.h"
#include "support/child_processes.h"
#include "support/micro_clients.h"
#include "support/run_cli.h"
#include "support/tool_dir_scope.h"

namespace qx {
namespace {

using test::RunQx;

// Each test gets a fresh drive D: and tool folder. The registry is read and written as raw bytes,
// so tests compare exact CRLF endings, trailing backslashes and GBK bytes rather than decoded
// text.
class MicroRegistryCli : public testing::Test {
 protected:
  void WriteRegistry(const std::string& bytes) { tool.dir.Write("QX微端列表.txt", bytes); }
  std::string Registry() const { return tool.dir.Read("QX微端列表.txt"); }
  // Until the child has replaced its image with the program at path.
  static void WaitUntilRunsAs(pid_t child, const std::string& path) {
    Platform& system = SystemPlatform();
    for (int tries = 0; tries < 500; ++tries) {
      // The platform reports the child's module as a Windows-style path, so drive / "M/sleep" must
      // show up as D:\M\sleep before the comparison succeeds.
      if (ProcessModulePath(system.processes, system.machine, child) == path) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  test::TempDrive drive;
  test::ToolDirScope tool;
};

// The registry line has no trailing backslash, but the resolved row's 目录 has one. The unresolved
// E: line keeps its text and carries only 目录 and missing.
TEST_F(MicroRegistryCli, ListShowsNineColumnsAndMarksMissingLines) {
  test::MakeMicroClient(drive, "M", "HEG");
  WriteRegistry("D:\\M\r\nE:\\gone");
  const test::CliResult listed = RunQx({"--json", "micro", "list"});
  ASSERT_EQ(listed.code, 0) << listed.err;
  JsonDocument json;
  ASSERT_TRUE(json.Parse(listed.out)) << listed.out;
  EXPECT_EQ(
      listed.out,
      "[{\"目录\":\"D:\\\\M\\\\\",\"程序\":\"0\",\"网关\":\"0\",\"类型\":\"HEG\",\"周年客户端\":\"D:\\\\16周年\\\\\","
      "\"补丁文件夹\":\"补丁\",\"列表端口\":\"8000\",\"微端端口\":\"\",\"服务端口\":\"\",\"missing\":false},"
      "{\"目录\":\"E:\\\\gone\",\"missing\":true}]\n");
  const test::CliResult text = RunQx({"micro", "list"});
  // Everything after the first output line must be the unresolved entry alone, as folder, tab,
  // missing.
  EXPECT_EQ(text.out.substr(text.out.find('\n') + 1), "E:\\gone\tmissing\n");
}

// Add rewrites each resolved line with a trailing backslash and keeps the duplicate D:\A. It
// passes the E: line through in its GBK bytes, ends every line with CRLF and appends the new
// folder without a final line break.
TEST_F(MicroRegistryCli, AddKeepsLinesOfOtherDrivesByteForByte) {
  drive.Write("A/.keep", "");
  drive.Write("B/.keep", "");
  const std::string unmapped = Utf8ToGbk("E:\\别的盘\\微端");
  WriteRegistry("D:\\A\r\n" + unmapped + "\nD:\\A");
  const test::CliResult added = RunQx({"micro", "add", "D:\\B"});
  ASSERT_EQ(added.code, 0) << added.err;
  EXPECT_EQ(Registry(), "D:\\A\\\r\n" + unmapped + "\r\nD:\\A\\\r\nD:\\B\\");
  // A folder that does not exist is refused with exit 1, and the file keeps the bytes the previous
  // add left.
  EXPECT_EQ(RunQx({"micro", "add", "D:\\none"}).code, 1);
  EXPECT_EQ(Registry(), "D:\\A\\\r\n" + unmapped + "\r\nD:\\A\\\r\nD:\\B\\");
}

// 한국 has no GBK encoding, so that add fails, names the path on stderr and does not even create the
// registry file. The second folder exists on the host only under GBK bytes, yet it is found when
// named in UTF-8.
TEST_F(MicroRegistryCli, AddRefusesANameGbkCannotHoldAndFindsAFolderNamedInGbk) {
  drive.Write("K/한국/.keep", "");
  drive.Write("K/\xBA\xA3/.keep", "");  // 海 as a Windows program names it: GBK bytes on the host
  const test::CliResult korean = RunQx({"micro", "add", "D:\\K\\한국"});
  EXPECT_EQ(korean.code, 1);
  EXPECT_NE(korean.err.find("D:\\K\\한국"), std::string::npos) << korean.err;
  EXPECT_FALSE(std::filesystem::exists(tool.dir / "QX微端列表.txt"));
  const test::CliResult gbkName = RunQx({"micro", "add", "D:\\K\\海"});
  ASSERT_EQ(gbkName.code, 0) << gbkName.err;
  // The stored line holds the GBK bytes, not the UTF-8 of the argument.
  EXPECT_EQ(Registry(), "D:\\K\\\xBA\xA3\\");
}

TEST_F(MicroRegistryCli, RemoveTakesEveryEntryNamingTheFolder) {
  drive.Write("A/.keep", "");
  drive.Write("B/.keep", "");
  WriteRegistry("D:\\a\\\r\nE:\\gone\r\nD:\\B\r\nD:\\A");
  const test::CliResult removed = RunQx({"micro", "remove", "D:\\A"});
  ASSERT_EQ(removed.code, 0) << removed.err;
  EXPECT_EQ(removed.out, "removed 2 entries\n");
  EXPECT_EQ(Registry(), "E:\\gone\r\nD:\\B\\");
  EXPECT_TRUE(std::filesystem::exists(drive / "A"));
  // The second remove finds no entry left and exits 1.
  EXPECT_EQ(RunQx({"micro", "remove", "D:\\A"}).code, 1) << "not registered";
}

// Without a terminal to confirm, --folder alone is refused with a hint about --yes, and neither
// the folder nor the registry changes. With --yes the folder is deleted and its only line removed,
// leaving an empty file.
TEST_F(MicroRegistryCli, DeletingNeedsYesWithoutATerminal) {
  drive.Write("A/x", "");
  WriteRegistry("D:\\A");
  const test::CliResult refused = RunQx({"micro", "remove", "D:\\A", "--folder"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("--yes"), std::string::npos) << refused.err;
  EXPECT_TRUE(std::filesystem::exists(drive / "A/x"));
  EXPECT_EQ(Registry(), "D:\\A");

  const test::CliResult deleted = RunQx({"micro", "remove", "D:\\A", "--folder", "--yes"});
  EXPECT_EQ(deleted.code, 0) << deleted.err;
  EXPECT_FALSE(std::filesystem::exists(drive / "A"));
  EXPECT_EQ(Registry(), "");
}

// A drive root is refused for deletion (error on stderr) and for stop (message on stdout). Both
// exit 1, and the files under the root stay.
TEST_F(MicroRegistryCli, DriveRootLineIsNeitherDeletedNorStopped) {
  drive.Write("keep", "x");
  WriteRegistry("D:\\");
  const test::CliResult removed = RunQx({"micro", "remove", "D:\\", "--folder", "--yes"});
  EXPECT_EQ(removed.code, 1);
  EXPECT_NE(removed.err.find("不能删除磁盘根目录"), std::string::npos) << removed.err;
  EXPECT_TRUE(std::filesystem::exists(drive / "keep"));
  EXPECT_EQ(Registry(), "D:\\");
  const test::CliResult stopped = RunQx({"micro", "stop", "D:\\"});
  EXPECT_EQ(stopped.code, 1);
  EXPECT_NE(stopped.out.find("不能对磁盘根目录操作"), std::string::npos) << stopped.out;
}

// Sorting by 类型 puts the 996 row before the GOM row and prints the sorted folders. The unresolved
// E: line goes to the end of the file.
TEST_F(MicroRegistryCli, SortPutsUnresolvedLinesAfterTheSortedRows) {
  test::MakeMicroClient(drive, "A", "GOM");
  test::MakeMicroClient(drive, "B", "996");
  WriteRegistry("E:\\gone\r\nD:\\A\r\nD:\\B");
  const test::CliResult sorted = RunQx({"micro", "sort", "类型"});
  ASSERT_EQ(sorted.code, 0) << sorted.err;
  EXPECT_EQ(sorted.out, "D:\\B\\\nD:\\A\\\n");
  EXPECT_EQ(Registry(), "D:\\B\\\r\nD:\\A\\\r\nE:\\gone");
  // An unknown column name is a usage error, exit 2.
  EXPECT_EQ(RunQx({"micro", "sort", "大小"}).code, 2);

  // With only unresolved lines, the file is not rewritten, so it keeps its line without a trailing
  // backslash.
  WriteRegistry("E:\\gone");
  EXPECT_EQ(RunQx({"micro", "sort", "目录"}).code, 0);
  EXPECT_EQ(Registry(), "E:\\gone") << "nothing to sort: the file stays";
}

// A folder of no known kind can't be started. Under --json, --increment on a GEE client is refused
// with the message on stdout. Mutually exclusive options exit 2, and a missing folder exits 1.
TEST_F(MicroRegistryCli, StartRefusalsExitOne) {
  drive.Write("U/.keep", "");
  const test::CliResult unknown = RunQx({"micro", "start", "D:\\U"});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_NE(unknown.err.find("不是可启动类型：D:\\U\\"), std::string::npos) << unknown.err;
  test::MakeMicroClient(drive, "G", "GEE");
  const test::CliResult increment = RunQx({"--json", "micro", "start", "D:\\G", "--increment"});
  EXPECT_EQ(increment.code, 1);
  EXPECT_NE(increment.out.find("此功能只可GOM微端使用"), std::string::npos) << increment.out;
  EXPECT_EQ(RunQx({"micro", "start", "D:\\G", "--server-only", "--gate-only"}).code, 2) << "excluded options";
  EXPECT_EQ(RunQx({"micro", "start", "D:\\none"}).code, 1);
}

// The folder need not be registered: stop finds the sleeping copy by its module path below D:\M\.
TEST_F(MicroRegistryCli, StopEndsTheProgramsOfAnUnregisteredFolder) {
  drive.Write("M/.keep", "");
  const pid_t child = test::StartSleepCopy(drive / "M/sleep", 20);
  ASSERT_GT(child, 0);
  WaitUntilRunsAs(child, "D:\\M\\sleep");
  const test::CliResult stopped = RunQx({"micro", "stop", "D:\\M"});
  EXPECT_EQ(stopped.code, 0) << stopped.err;
  EXPECT_EQ(stopped.out, "停止微端：D:\\M\\\n程序 = 0, 网关 = 0\n");
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  // WIFSIGNALED shows the child was ended by a signal instead of sleeping its 20 seconds out.
  EXPECT_TRUE(WIFSIGNALED(status));
}

// The .. steps and the lower-case m still resolve to D:\M\, so the process there is ended. A
// nonexistent subfolder is refused with exit 1.
TEST_F(MicroRegistryCli, StopFindsTheProgramsOfAFolderGivenWithDotDotAndRefusesAMissingOne) {
  drive.Write("M/sub/.keep", "");
  const pid_t child = test::StartSleepCopy(drive / "M/sleep", 20);
  ASSERT_GT(child, 0);
  WaitUntilRunsAs(child, "D:\\M\\sleep");
  const test::CliResult stopped = RunQx({"micro", "stop", "D:\\M\\sub\\..\\..\\m"});
  EXPECT_EQ(stopped.code, 0) << stopped.err;
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the program below D:\\M\\ was ended";
  const test::CliResult missing = RunQx({"micro", "stop", "D:\\M\\gone"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("no such folder"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace qx
