/*
 * Tests the home page's process list. RefreshProcessList fills 首页.进程列表 with the programs whose
 * path lies under the chosen root, comparing letter case loosely and using the resolved root.
 * EndAllProcesses asks once, ends the rows from the last one up and reads each path again before
 * ending it. Rows that ended or no longer belong to the server are dropped, and only the failures
 * stay and are named. The fixture uses a FakePlatform's process table; the last test uses the
 * system platform on a real child.
 */
#include "engine/home_processes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/platform/fake/fake_platform.h"
#include "engine/engine_context.h"
#include "engine/engine_page.h"
#include "engine_fixture.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Rows = std::vector<ProcessRow>;

// A process table with two programs of D:\Mir\ (one in other letter case), one of
// another server, one that cannot be opened, and the tool itself below D:\Mir\.
class ProcessListTest : public testing::Test {
 protected:
  // Id 14 has no readable path, and 4242 is the tool, which the tests expect never to be listed or
  // ended.
  ProcessListTest() {
    fake.processes.Add(10, "D:\\Mir\\Mir200\\M2Server.exe")
        .Add(11, "C:\\Windows\\explorer.exe")
        .Add(12, "d:\\MIR\\LoginGate\\LoginGate.exe")
        .Add(13, "D:\\Mir2\\Mir200\\M2Server.exe")
        .Add(14, std::nullopt, "locked.exe")
        .Add(4242, "D:\\Mir\\Tools\\qx.exe");
    context.platform = &fake.platform;
    page.当前选择目录 = "D:\\Mir\\";
  }

  test::FakePlatform fake;
  EngineContext context;
  EnginePage page;
  test::ScriptedUi ui;
};

TEST_F(ProcessListTest, ListsTheServersProgramsInAnyLetterCaseButNeverTheTool) {
  RefreshProcessList(page, context, ui);
  EXPECT_EQ(page.首页.进程列表, (Rows{{"M2Server.exe", 10, "D:\\Mir\\Mir200\\M2Server.exe"},
                                      {"LoginGate.exe", 12, "d:\\MIR\\LoginGate\\LoginGate.exe"}}));
  EXPECT_TRUE(ui.notices.empty());
  page.当前选择目录.clear();
  RefreshProcessList(page, context, ui);
  EXPECT_EQ(ui.notices, Names{"请选择版本目录"});
}

TEST_F(ProcessListTest, TheRootIsComparedResolved) {
  // The temporary drive provides D:, so "LoginGate\\..\\" can be resolved to D:\Mir\.
  test::TempDrive drive;
  drive.Write("Mir/LoginGate/.keep", "");
  page.当前选择目录 = "D:\\Mir\\LoginGate\\..\\";
  RefreshProcessList(page, context, ui);
  EXPECT_EQ(page.首页.进程列表, (Rows{{"M2Server.exe", 10, "D:\\Mir\\Mir200\\M2Server.exe"},
                                      {"LoginGate.exe", 12, "d:\\MIR\\LoginGate\\LoginGate.exe"}}));
  ui.yesNoAnswers = {true};
  EndAllProcesses(page, context, ui);
  EXPECT_EQ(fake.processes.terminated, (std::vector<ProcessId>{12, 10}));
  EXPECT_EQ(ui.notices, Names{"完成"});
}

// The first answer is No and changes nothing. The second time the same question is asked, and the
// rows are ended in reverse order: 12, then 10.
TEST_F(ProcessListTest, EndAllAsksThenEndsFromTheLastRowAndDropsThem) {
  RefreshProcessList(page, context, ui);
  ui.yesNoAnswers = {false, true};
  EndAllProcesses(page, context, ui);
  EXPECT_EQ(page.首页.进程列表.size(), 2u) << "answered No";
  EXPECT_TRUE(fake.processes.terminated.empty());
  EndAllProcesses(page, context, ui);
  EXPECT_EQ(ui.questions, Names(2, "一键结束: 是否结束【D:\\Mir\\】下【所有进程】"));
  EXPECT_EQ(fake.processes.terminated, (std::vector<ProcessId>{12, 10}));
  EXPECT_TRUE(page.首页.进程列表.empty());
  EXPECT_EQ(ui.notices, Names{"完成"});
}

TEST_F(ProcessListTest, PathsAreReadAgainBeforeEndingAndFailuresAreNamed) {
  RefreshProcessList(page, context, ui);
  ASSERT_EQ(page.首页.进程列表.size(), 2u);
  page.首页.进程列表.push_back({"qx.exe", 4242, "D:\\Mir\\Tools\\qx.exe"});  // however it got there
  // Id 12 now belongs to a program outside the root, so checking its path again keeps it from
  // being ended.
  fake.processes.ReuseId(12, "C:\\Other\\notepad.exe");                      // ended, its id reused
  fake.processes.Add(20, "D:\\Mir\\DBServer\\DBServer.exe");
  fake.processes.protectedIds.insert(20);
  page.首页.进程列表.push_back({"DBServer.exe", 20, "D:\\Mir\\DBServer\\DBServer.exe"});
  ui.yesNoAnswers = {true};
  EndAllProcesses(page, context, ui);
  // The reused row and the tool's row are dropped without being ended. The protected process stays
  // in the list and is named as "name(id)".
  EXPECT_EQ(fake.processes.terminated, std::vector<ProcessId>{10}) << "the reused id and the tool survive";
  EXPECT_EQ(page.首页.进程列表, (Rows{{"DBServer.exe", 20, "D:\\Mir\\DBServer\\DBServer.exe"}}));
  EXPECT_EQ(ui.notices, Names{"以下进程无法结束：DBServer.exe(20)"});
}

// With an empty list nothing is asked. At a drive root the list still fills, but ending is refused
// before the question.
TEST_F(ProcessListTest, NothingHappensWithoutRowsOrOnADriveRoot) {
  EndAllProcesses(page, context, ui);
  EXPECT_TRUE(ui.questions.empty()) << "no rows";
  test::TempDrive drive;
  page.当前选择目录 = "D:\\";
  RefreshProcessList(page, context, ui);
  ASSERT_FALSE(page.首页.进程列表.empty());
  EndAllProcesses(page, context, ui);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(ui.notices, Names{"不能对磁盘根目录操作：D:\\"});
  EXPECT_TRUE(fake.processes.terminated.empty());
}

// Uses the system platform. The pid is cast to ProcessId to compare rows, and the final kill makes
// sure no child outlives a failed test.
TEST(ServerProcesses, ARealProgramOfTheServerIsListedAndEnded) {
  test::SampleServer server(1);
  const pid_t pid = test::StartSleepCopy(server.Host("Mir200/sleep"));
  ASSERT_GT(pid, 0);
  Platform& platform = SystemPlatform();
  Rows rows;
  for (int tries = 0; tries < 1000 && rows.empty(); ++tries) {  // until the child has replaced its image
    rows = ListServerProcesses(platform, server.root);
    if (rows.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(rows, (Rows{{"sleep", static_cast<ProcessId>(pid), "D:\\Mir\\Mir200\\sleep"}}));
  const EndProcessesResult result = EndServerProcesses(platform, server.root, rows);
  EXPECT_EQ(result.ended, 1);
  EXPECT_TRUE(result.left.empty());
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status));
  if (!WIFSIGNALED(status)) ::kill(pid, SIGKILL);
}

}  // namespace
}  // namespace qx
