// Starting, stopping, showing and hiding a micro-client's programs, and 自增启动: the
// fake program starter and window system, and real child processes for stopping.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/platform/platform.h"
#include "common/process/process_ops.h"
#include "common/process/running_processes.h"
#include "common/profile/profile_file.h"
#include "micro_list_fixture.h"
#include "microclient/micro_process.h"
#include "microclient/micro_registry.h"
#include "support/child_processes.h"

namespace qx {
namespace {

using Start = test::FakeProgramStarter::Start;

// Row creates one micro-client folder of the given kind and lists it in the registry. It then
// loads the registry and requires exactly one row, which row() returns.
class Process : public test::MicroList {
 protected:
  // One row of the micro-client name of kind (a sample, or an empty folder for 未知).
  void Row(const char* name, const char* kind) {
    // "未知" gets only an empty folder; any other kind gets a sample micro-client.
    if (std::string(kind) == "未知")
      drive.Write(std::string(name) + "/.keep", "");
    else
      test::MakeMicroClient(drive, name, kind);
    WriteRegistry(std::string("D:\\") + name);
    ASSERT_TRUE(LoadRegistry(page, context, ui));
    ASSERT_EQ(page.微端列表.size(), 1u);
  }
  const MicroClientRow& row() const { return page.微端列表.at(0); }
};

// With 做程序 unchecked only UpdateGate.exe starts, in its own folder with a trailing backslash. The
// gate count becomes 1 and the program count stays 0. status[1] turns running with the no-window
// icon, status[0] stays stopped, and one log line is added.
TEST_F(Process, GomWithOnlyTheGateChosenStartsOnlyTheGate) {
  Row("M", "GOM");
  drive.Write("M/UpdateGate/UpdateGate.exe", "MZ");
  page.多机.做程序.checked = false;
  EXPECT_EQ(StartMicroClient(page, context, ui, 0), StartOutcome::kStarted);
  EXPECT_EQ(fake.programs.started,
            (std::vector<Start>{Start{"D:\\M\\UpdateGate\\UpdateGate.exe", {}, "D:\\M\\UpdateGate\\"}}));
  EXPECT_EQ(row().cells[kGateCountColumn], "1");
  EXPECT_EQ(row().cells[kProgramCountColumn], "0");
  EXPECT_EQ(row().status[1].colour, kRunningColour);
  EXPECT_EQ(row().status[1].icon, RunIcon::kNoWindow);
  EXPECT_EQ(row().status[0].icon, RunIcon::kStopped);
  EXPECT_EQ(page.日志框, "启动微端：D:\\M\\\r\n");
}

// The gate starts first and the server second. serverStarted then receives the folder and the kind
// joined as "D:\M\|GOM", and the program count becomes 1.
TEST_F(Process, GateFirstThenServerThenTheWatcherHook) {
  Row("M", "GOM");
  drive.Write("M/UpdateGate/UpdateGate.exe", "MZ");
  std::vector<std::string> hooked;
  context.serverStarted = [&hooked](const std::string& folder, const std::string& kind) {
    hooked.push_back(folder + "|" + kind);
  };
  EXPECT_EQ(StartMicroClient(page, context, ui, 0), StartOutcome::kStarted);
  ASSERT_EQ(fake.programs.started.size(), 2u);
  EXPECT_EQ(fake.programs.started[0].path, "D:\\M\\UpdateGate\\UpdateGate.exe");
  EXPECT_EQ(fake.programs.started[1].path, "D:\\M\\UpdateServer\\UpdateServer.exe");
  EXPECT_EQ(hooked, std::vector<std::string>{"D:\\M\\|GOM"});
  EXPECT_EQ(row().cells[kProgramCountColumn], "1");
}

// The sample has no gate program, so the start is refused before anything runs, and the message
// names the missing gate path.
TEST_F(Process, MissingGateStartsNothing) {
  Row("M", "GOM");
  EXPECT_EQ(StartMicroClient(page, context, ui, 0), StartOutcome::kRefused);
  EXPECT_TRUE(fake.programs.started.empty());
  EXPECT_EQ(ui.messages, std::vector<std::string>{"微端缺失，或要启动的文件不存在: D:\\M\\UpdateGate\\UpdateGate.exe"});
  EXPECT_EQ(row().cells[kProgramCountColumn], "0");
}

TEST_F(Process, UnknownKindIsNotStartable) {
  Row("U", "未知");
  EXPECT_EQ(StartMicroClient(page, context, ui, 0), StartOutcome::kRefused);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"不是可启动类型: D:\\U\\"});
  EXPECT_TRUE(fake.programs.started.empty());
}

// A yes to the question selects the no-cache server program, run from 微端程序 as its working folder.
TEST_F(Process, GeeAsksForTheServerWithoutCache) {
  Row("G", "GEE");
  drive.Write("G/微端网关/MirUpdateGate.exe", "MZ");
  drive.Write("G/微端程序/UpdateServer_x64(无缓存).exe", "MZ");
  ui.yesNoAnswers = {true};
  EXPECT_EQ(StartMicroClient(page, context, ui, 0), StartOutcome::kStarted);
  EXPECT_EQ(ui.questions, std::vector<std::string>{"是否使用无缓存微端程序: D:\\G\\"});
  ASSERT_EQ(fake.programs.started.size(), 2u);
  EXPECT_EQ(fake.programs.started[1].path, "D:\\G\\微端程序\\UpdateServer_x64(无缓存).exe");
  EXPECT_EQ(fake.programs.started[1].workingFolder, "D:\\G\\微端程序\\");
}

// LEG runs only MicroSvr.exe from the folder root, with no arguments, and leaves the gate count at
// 0.
TEST_F(Process, SingleProgramKindsStartTheirServer) {
  Row("L", "LEG");
  drive.Write("L/MicroSvr.exe", "MZ");
  EXPECT_EQ(StartMicroClient(page, context, ui, 0), StartOutcome::kStarted);
  EXPECT_EQ(fake.programs.started, (std::vector<Start>{Start{"D:\\L\\MicroSvr.exe", {}, "D:\\L\\"}}));
  EXPECT_EQ(row().cells[kGateCountColumn], "0");
}

// A failing start returns kFailed and logs the program path, and the program count stays 0.
// serverStarted is not called.
TEST_F(Process, FailedStartIsLoggedAndTheRowStays) {
  Row("L", "LEG");
  drive.Write("L/MicroSvr.exe", "MZ");
  fake.programs.failure = "cannot run";
  bool hooked = false;
  context.serverStarted = [&hooked](const std::string&, const std::string&) { hooked = true; };
  EXPECT_EQ(StartMicroClient(page, context, ui, 0), StartOutcome::kFailed);
  EXPECT_EQ(page.日志框, "启动微端：D:\\L\\\r\n启动失败：D:\\L\\MicroSvr.exe\r\n");
  EXPECT_EQ(row().cells[kProgramCountColumn], "0");
  EXPECT_FALSE(hooked);
}

TEST_F(Process, StopEndsEveryProgramBelowTheFolderButTheTool) {
  Row("M", "GOM");
  fake.processes.Add(10, "D:\\m\\updateserver\\UpdateServer.exe");
  fake.processes.Add(11, "D:\\Mx\\a.exe");
  fake.processes.Add(fake.processes.selfId, "D:\\M\\tool\\qx.exe");
  fake.processes.Add(12, "D:\\M\\other\\b.exe");
  page.微端列表[0].cells[kProgramCountColumn] = "3";
  EXPECT_EQ(StopMicroClient(page, context, ui, 0), StopOutcome::kStopped);
  EXPECT_EQ(fake.processes.terminated, (std::vector<ProcessId>{10, 12}));
  EXPECT_EQ(row().cells[kProgramCountColumn], "0");
  EXPECT_EQ(row().cells[kGateCountColumn], "0");
  EXPECT_EQ(row().status[0].colour, 0xFF000000u);
  EXPECT_EQ(row().status[0].icon, RunIcon::kStopped);
  EXPECT_EQ(page.日志框, "停止微端：D:\\M\\\r\n");
}

// The shared list is first refreshed from an empty platform. After the stop it contains 4242, an
// id unrelated to the folder, so the stop took the full list again and wrote it to the shared
// copy.
TEST_F(Process, StopTakesTheSharedProcessListAfresh) {
  test::FakePlatform nothingRuns;
  RefreshRunningProcesses(nothingRuns);
  Row("M", "GOM");
  fake.processes.Add(4241, "D:\\M\\a.exe");
  fake.processes.Add(4242, "D:\\other\\b.exe");
  StopMicroClient(page, context, ui, 0);
  const std::vector<ProcessId>& ids = RunningProcesses()->ProcessIds;
  EXPECT_NE(std::find(ids.begin(), ids.end(), ProcessId{4242}), ids.end()) << "the stop's list is the shared one";
}

// D:\M\x\..\..\m resolves to D:\m, which matches process 10 under D:\M with case ignored but not
// D:\Mx.
TEST_F(Process, StopComparesTheFolderResolved) {
  Row("M", "GOM");
  drive.Write("M/x/.keep", "");
  fake.processes.Add(10, "D:\\M\\UpdateServer\\UpdateServer.exe");
  fake.processes.Add(11, "D:\\Mx\\a.exe");
  page.微端列表[0].cells[kFolderColumn] = "D:\\M\\x\\..\\..\\m";
  EXPECT_EQ(StopMicroClient(page, context, ui, 0), StopOutcome::kStopped);
  EXPECT_EQ(fake.processes.terminated, std::vector<ProcessId>{10});
}

// Id 10 now belongs to a program elsewhere. Because the path is checked again before acting,
// nothing is terminated.
TEST_F(Process, StopSparesAnIdReusedSinceTheList) {
  Row("M", "GOM");
  fake.processes.Add(10, "D:\\M\\a.exe");
  fake.processes.ReuseId(10, "C:\\other\\a.exe");
  StopMicroClient(page, context, ui, 0);
  EXPECT_TRUE(fake.processes.terminated.empty());
}

// A drive root is refused with a log line. A folder that does not exist gives kNoFolder, and its
// program count of 2 is left as it was. Both log lines show the folder with a trailing backslash.
TEST_F(Process, StopRefusesADriveRootAndIgnoresAMissingFolder) {
  fake.processes.Add(10, "D:\\a.exe");
  page.微端列表.resize(2);
  page.微端列表[0].cells[kFolderColumn] = "D:\\";
  page.微端列表[1].cells[kFolderColumn] = "D:\\gone";
  page.微端列表[1].cells[kProgramCountColumn] = "2";
  EXPECT_EQ(StopMicroClient(page, context, ui, 0), StopOutcome::kRefused);
  EXPECT_EQ(StopMicroClient(page, context, ui, 1), StopOutcome::kNoFolder);
  EXPECT_TRUE(fake.processes.terminated.empty());
  EXPECT_EQ(page.日志框, "停止微端：D:\\\r\n不能对磁盘根目录操作：D:\\\r\n停止微端：D:\\gone\\\r\n");
  EXPECT_EQ(page.微端列表[1].cells[kProgramCountColumn], "2");
}

// Waits (bounded) until the child has replaced its image, so its path is the copy's.
bool RunsAs(Platform& platform, pid_t pid, const std::string& path) {
  for (int tries = 0; tries < 500; ++tries) {
    if (ProcessModulePath(platform.processes, platform.machine, pid) == path) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool EndedBySignal(pid_t pid) {
  int status = 0;
  // waitpid blocks until the child ends. The result is true only if this child was reaped and a
  // signal ended it.
  return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status);
}

TEST_F(Process, StopEndsRealProgramsInTheFolderAndItsSubFolders) {
  Row("M", "LEG");
  drive.Write("M/sub/.keep", "");
  drive.Write("Other/.keep", "");
  Platform& system = SystemPlatform();
  context.platform = &system;
  const pid_t inFolder = test::StartSleepCopy(drive / "M/sleep", 20);
  const pid_t inSub = test::StartSleepCopy(drive / "M/sub/sleep", 20);
  const pid_t outside = test::StartSleepCopy(drive / "Other/sleep", 20);
  ASSERT_GT(inFolder, 0);
  ASSERT_GT(inSub, 0);
  ASSERT_GT(outside, 0);
  EXPECT_TRUE(RunsAs(system, inFolder, "D:\\M\\sleep"));
  EXPECT_TRUE(RunsAs(system, inSub, "D:\\M\\sub\\sleep"));
  EXPECT_TRUE(RunsAs(system, outside, "D:\\Other\\sleep"));

  EXPECT_EQ(StopMicroClient(page, context, ui, 0), StopOutcome::kStopped);
  EXPECT_TRUE(EndedBySignal(inFolder));
  EXPECT_TRUE(EndedBySignal(inSub));
  EXPECT_EQ(::kill(outside, 0), 0) << "a program outside the folder runs on";
  ::kill(outside, SIGKILL);
  ::waitpid(outside, nullptr, 0);
}

// With Win32 windows only the TFrmMain and consolewindowclass windows of processes below the
// folder are hidden, so the call returns 2. The Notepad window and the window of the process under
// D:\Other stay visible.
TEST_F(Process, ShowAndHideActOnEngineWindowsBelowTheFolder) {
  fake.processes.Add(10, "D:\\M\\UpdateServer\\UpdateServer.exe");
  fake.processes.Add(11, "D:\\Other\\x.exe");
  const WindowHandle engine = fake.windows.Add({.processId = 10, .title = "微端", .className = "TFrmMain"});
  const WindowHandle console = fake.windows.Add({.processId = 10, .className = "consolewindowclass"});
  const WindowHandle other = fake.windows.Add({.processId = 10, .className = "Notepad"});
  const WindowHandle foreign = fake.windows.Add({.processId = 11, .className = "TFRMMAIN"});
  EXPECT_EQ(ShowMicroServerWindows(context, "D:\\M", false), 2);
  EXPECT_FALSE(fake.windows.Find(engine)->visible);
  EXPECT_FALSE(fake.windows.Find(console)->visible);
  EXPECT_TRUE(fake.windows.Find(other)->visible);
  EXPECT_TRUE(fake.windows.Find(foreign)->visible);

  fake.windows.win32Windows = false;  // as under X11: the folder alone decides
  // The folder alone now decides, so all three windows of process 10 are hidden and the count is
  // 3.
  EXPECT_EQ(ShowMicroServerWindows(context, "D:\\M\\", false), 3);
  EXPECT_FALSE(fake.windows.Find(other)->visible);
  EXPECT_TRUE(fake.windows.Find(foreign)->visible);
  // Showing again acts on the same three windows.
  EXPECT_EQ(ShowMicroServerWindows(context, "D:\\M\\", true), 3);
  EXPECT_TRUE(fake.windows.Find(engine)->visible);
}

// Writes ServerPort 9101 to UpdateServer\Config.ini, then starts only UpdateServer.exe from its
// folder. The program count becomes 1, and status[0] turns running.
TEST_F(Process, IncrementStartsOneMoreServerOnTheNextPort) {
  Row("M", "GOM");
  EXPECT_EQ(IncrementStart(page, context, ui, 0), IncrementOutcome::kStarted);
  EXPECT_EQ(ReadItem("D:\\M\\UpdateServer\\Config.ini", "Setup", "ServerPort"), "9101");
  EXPECT_EQ(fake.programs.started,
            (std::vector<Start>{Start{"D:\\M\\UpdateServer\\UpdateServer.exe", {}, "D:\\M\\UpdateServer\\"}}));
  EXPECT_EQ(row().cells[kProgramCountColumn], "1");
  EXPECT_EQ(row().status[0].colour, kRunningColour);
}

struct IncrementCase {
  const char* name;
  const char* kind;
  const char* port;  // ServerPort written over the sample's; null: the sample's
  bool dropProgram;
  const char* message;
};

class IncrementRefused : public Process, public testing::WithParamInterface<IncrementCase> {};

// A refused increment shows one message, starts nothing, leaves Config.ini byte for byte as it
// was, and keeps the program count at 0.
TEST_P(IncrementRefused, NothingChanges) {
  const IncrementCase& c = GetParam();
  Row("M", c.kind);
  if (c.port) WriteItem("D:\\M\\UpdateServer\\Config.ini", "Setup", "ServerPort", c.port);
  if (c.dropProgram) std::filesystem::remove(drive / "M/UpdateServer/UpdateServer.exe");
  // The snapshot is taken after the case's own edits, so the comparison covers only what
  // IncrementStart does.
  const std::string before = drive.Read("M/UpdateServer/Config.ini");
  EXPECT_EQ(IncrementStart(page, context, ui, 0), IncrementOutcome::kRefused);
  EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
  EXPECT_TRUE(fake.programs.started.empty());
  EXPECT_EQ(drive.Read("M/UpdateServer/Config.ini"), before);
  EXPECT_EQ(row().cells[kProgramCountColumn], "0");
}

// GEE is refused as not GOM. Ports 0 and 65535 and the text "abc" are refused with "端口错误" followed
// by the value. A removed UpdateServer.exe gives the missing-file message.
INSTANTIATE_TEST_SUITE_P(Cases, IncrementRefused,
                         testing::Values(IncrementCase{"Gee", "GEE", nullptr, false, "微端管理: 此功能只可GOM微端使用"},
                                         IncrementCase{"PortZero", "GOM", "0", false, "微端管理: 端口错误0"},
                                         IncrementCase{"PortTooHigh", "GOM", "65535", false, "微端管理: 端口错误65535"},
                                         IncrementCase{"PortNotANumber", "GOM", "abc", false, "微端管理: 端口错误abc"},
                                         IncrementCase{
                                             "ProgramMissing", "GOM", nullptr, true,
                                             "微端缺失，或要启动的文件不存在: D:\\M\\UpdateServer\\UpdateServer.exe"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx
