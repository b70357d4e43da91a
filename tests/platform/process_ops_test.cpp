/*
 * Tests process operations against a fake platform whose process table is filled by chained Add
 * calls: an id, an image path or none, and optionally a name. Listing, module-path and by-handle
 * lookups, termination and the running-process snapshot all read that table. The fake's devices,
 * protectedIds, selfId and VanishOnQuery decide what each lookup or request can achieve. The
 * snapshot is global, so each refresh replaces it for every later reader.
 */
#include <gtest/gtest.h>

#include "common/platform/fake/fake_platform.h"
#include "common/process/process_ops.h"
#include "common/process/running_processes.h"

namespace qx {
namespace {

using test::FakePlatform;

TEST(ProcessOps, ListProcessesGivesNamesAndIdsInSystemOrder) {
  FakePlatform fake;
  // Ids are added out of order, so the expected lists show the listing keeps the table's order
  // instead of sorting. Process 12 has no image and takes its name from the third argument.
  fake.processes.Add(30, "D:\\Mir\\Mir200\\M2Server.exe").Add(7, "C:\\Windows\\explorer.exe").Add(12, std::nullopt, "idle");
  const ProcessList both = ListProcesses(fake.processes, true, true);
  EXPECT_EQ(both.names, (std::vector<std::string>{"M2Server.exe", "explorer.exe", "idle"}));
  EXPECT_EQ(both.ids, (std::vector<ProcessId>{30, 7, 12}));
  EXPECT_EQ(both.count, 3);
  // With the first flag false the names stay empty, while count still covers all three processes.
  const ProcessList ids = ListProcesses(fake.processes, false, true);
  EXPECT_TRUE(ids.names.empty());
  EXPECT_EQ(ids.count, 3);
  test::FakeProcesses none;
  EXPECT_EQ(ListProcesses(none, true, true).count, 0);
}

TEST(ProcessOps, ModulePathRules) {
  FakePlatform fake;
  fake.processes.devices = {{"C:", "\\Device\\HarddiskVolume2"}, {"D:", "\\Device\\HarddiskVolume3"}};
  // Process 4's recorded image plays no part: its expected path below is a system folder with a
  // trailing backslash.
  fake.processes.Add(4, "ignored").Add(100, "\\??\\C:\\x\\y.exe").Add(101, "\\SystemRoot\\System32\\smss.exe");
  fake.processes.Add(102, "\\Device\\HarddiskVolume3\\Mir\\M2Server.exe").Add(103, "\\Device\\Unknown\\a.exe");
  fake.processes.Add(104, std::nullopt).Add(105, "D:\\Mir\\DBServer\\DBServer.exe");
  ::unsetenv("SystemRoot");
  // SystemRoot has just been removed from the environment, so the \SystemRoot case resolves under
  // C:\Windows whatever the host had set.
  struct Case {
    ProcessId id;
    const char* path;
  } cases[] = {{4, "C:\\Windows\\system32\\"},
               {100, "C:\\x\\y.exe"},
               {101, "C:\\Windows\\System32\\smss.exe"},
               {102, "D:\\Mir\\M2Server.exe"},
               {103, "\\Device\\Unknown\\a.exe"},
               {104, ""},
               {105, "D:\\Mir\\DBServer\\DBServer.exe"},
               {999, ""}};
  for (const Case& c : cases) EXPECT_EQ(ProcessModulePath(fake.processes, fake.machine, c.id), c.path) << c.id;
}

TEST(ProcessOps, PathByHandleConvertsDevicePaths) {
  FakePlatform fake;
  fake.processes.devices = {{"C:", "\\Device\\HarddiskVolume1"}, {"E:", "\\Device\\CdRom0"}};
  auto add = [&](ProcessId id, std::optional<std::string> image) {
    fake.processes.Add({id, "x.exe", std::string("unused"), std::move(image)});
  };
  add(1, "\\Device\\HarddiskVolume1\\Windows\\a.exe");
  add(2, "\\Device\\CdRom0\\setup.exe");
  add(3, "\\Device\\HarddiskVolume6\\b.exe");
  add(4, "\\Device\\HarddiskVolume2\\Mir\\c.exe");
  add(5, "");
  fake.processes.Add({6, "x.exe", std::nullopt, std::nullopt});
  EXPECT_EQ(ProcessPathByHandle(fake.processes, 1), "C:\\Windows\\a.exe");
  EXPECT_EQ(ProcessPathByHandle(fake.processes, 2), "E:\\setup.exe");
  // Unlike the module-path lookup, an unmapped HarddiskVolume still gets a letter: volume 6 gives
  // H: here and volume 2 gives D: below, which fits the letter N places after B.
  EXPECT_EQ(ProcessPathByHandle(fake.processes, 3), "H:\\b.exe");
  EXPECT_EQ(ProcessPathByHandle(fake.processes, 4), "D:\\Mir\\c.exe");
  EXPECT_EQ(ProcessPathByHandle(fake.processes, 5), "");
  EXPECT_EQ(ProcessPathByHandle(fake.processes, 6), "");
  // A device whose drive name is empty converts to an empty string. ProcessPathByHandle turns that
  // empty conversion into "-", so it stays distinct from having no image.
  EXPECT_EQ(ImageNameToDrivePath("\\Device\\Gone", {{"", "\\Device\\Gone"}}), "");
  fake.processes.devices = {{"", "\\Device\\Gone"}};
  add(7, "\\Device\\Gone");
  EXPECT_EQ(ProcessPathByHandle(fake.processes, 7), "-") << "a path converted to nothing";
}

TEST(ProcessOps, TerminateEndsOthersAtOnceAndTheToolNormally) {
  FakePlatform fake;
  fake.processes.Add(50, "D:\\a.exe").Add(51, "D:\\b.exe").Add(fake.processes.selfId, "D:\\QX.exe");
  fake.processes.protectedIds = {51};
  int endRequests = 0;
  const auto endTool = [&endRequests] { ++endRequests; };
  // Id 0 and the tool's own id both stand for the tool: the callback is asked to end it instead of
  // a kill, and the call reports success.
  EXPECT_TRUE(TerminateProcessById(fake.processes, 0, endTool));
  EXPECT_TRUE(TerminateProcessById(fake.processes, fake.processes.selfId, endTool)) << "the own id is the tool too";
  EXPECT_FALSE(TerminateProcessById(fake.processes, 0)) << "nobody to ask: the tool is not killed";
  EXPECT_TRUE(TerminateProcessById(fake.processes, 50, endTool));
  // A protected id and an id absent from the table both fail and are not recorded as terminated.
  EXPECT_FALSE(TerminateProcessById(fake.processes, 51, endTool));
  EXPECT_FALSE(TerminateProcessById(fake.processes, 77, endTool));
  EXPECT_EQ(endRequests, 2);
  EXPECT_EQ(fake.processes.terminated, (std::vector<ProcessId>{50})) << "the tool's own process is never killed";
}

TEST(RunningProcesses, WindowedPathsHoldOnlyProcessesThatOwnATopLevelWindow) {
  FakePlatform fake;
  fake.processes.Add(3, "D:\\Mir\\Mir200\\M2Server.exe").Add(13, "D:\\Mir\\DBServer\\DBServer.exe");
  fake.processes.Add(20, std::nullopt).Add(21, "D:\\Mir\\LoginSrv\\LoginSrv.exe");
  // Process 21 is listed but its path query fails, so, like process 20 without an image, it adds
  // an empty line.
  fake.processes.VanishOnQuery(21);
  fake.windows.Add({.processId = 13, .title = "DBServer"});
  // A window with a parent is a child control, so process 3 owns no top-level window.
  fake.windows.Add({.parent = 0x999, .processId = 3, .title = "a child control does not count"});
  RefreshRunningProcesses(fake);
  const auto cache = RunningProcesses();
  EXPECT_EQ(cache->ProcessIds, (std::vector<ProcessId>{3, 13, 20, 21}));
  // Every id adds its path plus CRLF, even when the path is empty, so four ids give four line
  // ends.
  EXPECT_EQ(cache->AllPaths, "D:\\Mir\\Mir200\\M2Server.exe\r\nD:\\Mir\\DBServer\\DBServer.exe\r\n\r\n\r\n");
  EXPECT_EQ(cache->WindowedPaths, "D:\\Mir\\DBServer\\DBServer.exe\r\n")
      << "process 3 owns no window although 13 ends in the same digit";
  EXPECT_EQ(CountOccurrences(cache->AllPaths, "d:\\mir\\mir200\\m2server.exe", false), 1);
  EXPECT_EQ(CountOccurrences(cache->AllPaths, "d:\\mir\\mir200\\m2server.exe", true), 0);

  FakePlatform empty;
  RefreshRunningProcesses(empty);
  // The refresh swaps in a new snapshot; the pointer taken earlier still holds the old one.
  EXPECT_EQ(RunningProcesses()->AllPaths, "") << "replaced as a whole";
  EXPECT_EQ(cache->ProcessIds.size(), 4u) << "an earlier snapshot is never changed";
}

TEST(CountOccurrences, NonOverlappingWithOrWithoutCase) {
  struct Case {
    const char* text;
    const char* part;
    bool caseSensitive;
    int count;
  } cases[] = {{"aaaa", "aa", true, 2},        {"a", "A", false, 1},   {"a", "A", true, 0},
               {"", "a", false, 0},            {"abc", "", false, 0},  {"aaa", "aa", true, 1},
               {"登录器登录器", "登录器", true, 2}, {"ＡＢ ａｂ", "ａｂ", false, 2}};
  // Matches do not overlap ("aaa" holds one "aa"), and an empty part counts zero. Multibyte UTF-8
  // text is matched as given, and ignoring case also folds full-width letters.
  for (const Case& c : cases)
    EXPECT_EQ(CountOccurrences(c.text, c.part, c.caseSensitive), c.count) << c.text << " / " << c.part;
}

}  // namespace
}  // namespace qx
