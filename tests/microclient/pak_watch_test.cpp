// PakLoadWatcher and LoadPakIntoServer against a scripted GEE server on the fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "microclient/scripted_server.h"
#include "microclient/watch/pak_load_watcher.h"
#include "support/micro_clients.h"

namespace qx::test {
namespace {

// Sixty watch passes on the fake clock. The longer tests run this long so that one start message
// stays in the log over many passes and any repeated load would show in the counts.
constexpr std::int64_t kPasses60 = 60 * kWatchPassMs;

// Counts the recorded lines that equal the server folder followed by the given text. The recorded
// lines carry the folder as a prefix, so only whole-line matches count: a line with extra text
// after "识别到进程" is not counted.
int Lines(const ScriptedServer& server, const std::string& line) {
  return static_cast<int>(std::count(server.lines.begin(), server.lines.end(), server.folder + line));
}

// The number of 0x0111 messages carrying ScriptedServer::kStartId that the scripted server
// received. The tests take each one as a load that reached its final start step.
int Loads(const ScriptedServer& server) { return server.Count(0x0111, ScriptedServer::kStartId); }

// One identification, one load line, one stop and one start command in sixty passes. RunFor gives
// false because the watcher is still running when time runs out; the tests in which the watcher
// ends by itself expect true.
TEST(PakLoadWatcher, AStartMessageKeptFor60PassesLoadsOnce) {
  ScriptedServer server;
  server.AddServer("启动服务完成\r\n");
  EXPECT_FALSE(RunFor(server, PakLoadWatcher, kPasses60));
  EXPECT_EQ(Lines(server, "识别到进程"), 1);
  EXPECT_EQ(Lines(server, "》》》执行载入PAK"), 1);
  EXPECT_EQ(Loads(server), 1);
  EXPECT_EQ(server.Count(0x0111, ScriptedServer::kStopId), 1);
  // The dialog got the package list, tab 1 and both clicks; the restart wrote its own message.
  EXPECT_EQ(server.Count(0x1330, 1), 1);
  // The file list window no longer exists once the load is done.
  EXPECT_FALSE(server.fake.windows.Find(server.fileList));
  // The log ends with a second "启动服务完成" written by the restart, yet Loads stays at one. The
  // watcher therefore takes that start message as its own and does not load again.
  EXPECT_EQ(server.LogText(), "启动服务完成\r\n停止服务完成\r\n启动服务完成\r\n");
}

// An operator restart at 40000 ms adds one more start message to the log, and exactly one more
// load follows it.
TEST(PakLoadWatcher, EachNewStartMessageLoadsOnceMore) {
  ScriptedServer server;
  server.AddServer("启动服务完成\r\n");
  bool restarted = false;
  // onSleep runs at every fake sleep with the current time. The restarted flag limits the append
  // to the first sleep at or after 40000 ms.
  server.fake.clock.onSleep = [&](std::int64_t now) {
    if (now >= 40000 && !restarted) {
      restarted = true;
      server.AppendToLog("停止服务完成\r\n启动服务完成");  // the operator restarts the service
    }
  };
  RunFor(server, PakLoadWatcher, kPasses60);
  EXPECT_EQ(Loads(server), 2);
  EXPECT_EQ(Lines(server, "》》》执行载入PAK"), 2);
}

// The start message sits after 60000 filler characters and is still found within 20 passes. The
// watcher must therefore read the log beyond that length.
TEST(PakLoadWatcher, ACountBeyondTheControlTextCutIsSeen) {
  ScriptedServer server;
  server.AddServer(std::string(60000, 'x') + "启动服务完成\r\n");
  RunFor(server, PakLoadWatcher, 20 * kWatchPassMs);
  EXPECT_EQ(Loads(server), 1);
}

// After the first load the log holds two start messages. Replacing the memo text with a single one
// lowers the count, and the test expects a second load from that drop.
TEST(PakLoadWatcher, AClearedLogCountsAgain) {
  ScriptedServer server;
  server.AddServer("启动服务完成\r\n");
  bool cleared = false;
  server.fake.clock.onSleep = [&](std::int64_t now) {
    if (now >= 40000 && !cleared) {
      cleared = true;
      server.fake.windows.Find(server.memo)->title = "启动服务完成\r\n";
    }
  };
  RunFor(server, PakLoadWatcher, kPasses60);
  EXPECT_EQ(Loads(server), 2);
}

// A line saying the service is still starting is not a start message: no load line is logged and
// no window message is sent at all.
TEST(PakLoadWatcher, NoStartMessageNoLoad) {
  ScriptedServer server;
  server.AddServer("正在启动服务...\r\n");
  RunFor(server, PakLoadWatcher, 10 * kWatchPassMs);
  EXPECT_EQ(Lines(server, "》》》执行载入PAK"), 0);
  EXPECT_TRUE(server.fake.windows.messages.empty());
}

// The load line is logged in two passes but only one start command is sent. The pass that finds
// the server hidden shows its window, and the next pass performs the load.
TEST(PakLoadWatcher, AHiddenServerIsShownAndLoadedInTheNextPass) {
  ScriptedServer server;
  server.AddServer("启动服务完成\r\n");
  server.fake.windows.Find(server.server)->visible = false;
  RunFor(server, PakLoadWatcher, 20 * kWatchPassMs);
  EXPECT_TRUE(server.fake.windows.Find(server.server)->visible);
  EXPECT_EQ(Lines(server, "》》》执行载入PAK"), 2);
  EXPECT_EQ(Loads(server), 1);
}

// One way to break a single load step. The spoil function switches off one reaction of the
// scripted server.
struct TimeoutCase {
  const char* name;
  void (*spoil)(ScriptedServer::Script&);
  const char* logged;  // the time-out line, or "" when the step just fails
};

class PakLoadTimeouts : public testing::TestWithParam<TimeoutCase> {};

// Each broken step is tried three times and then abandoned. Six hundred passes is more time than
// the three attempts need. Each attempt logs its own "超时：" line when the case names one. "载入PAK失败"
// appears once, and no start command is ever reached.
TEST_P(PakLoadTimeouts, AreLoggedAndGivenUpAfterThreeAttempts) {
  ScriptedServer server;
  GetParam().spoil(server.script);
  server.AddServer("启动服务完成\r\n");
  EXPECT_FALSE(RunFor(server, PakLoadWatcher, 10 * 60 * kWatchPassMs));
  // Tests the first character, so an empty logged text skips the time-out count and the case
  // checks only the attempt and failure counts.
  if (*GetParam().logged) {
    EXPECT_EQ(Lines(server, std::string("超时：") + GetParam().logged), 3);
  }
  EXPECT_EQ(Lines(server, "》》》执行载入PAK"), 3);
  EXPECT_EQ(Lines(server, "载入PAK失败"), 1);
  EXPECT_EQ(Loads(server), 0);
}

// Each case switches off one Script flag. The lambda turns the case name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Steps, PakLoadTimeouts,
    testing::Values(TimeoutCase{"NoFileList", [](ScriptedServer::Script& s) { s.fileListOnMenu = false; }, ""},
                    TimeoutCase{"NoPakDialog", [](ScriptedServer::Script& s) { s.pakDialogOnClick = false; }, ""},
                    TimeoutCase{"FileListNeverAnswers", [](ScriptedServer::Script& s) { s.fileListAnswers = false; },
                                "等待文件列表响应"},
                    TimeoutCase{"FileListNeverCloses", [](ScriptedServer::Script& s) { s.closeDestroys = false; },
                                "关闭文件列表"},
                    TimeoutCase{"NoServiceStopped", [](ScriptedServer::Script& s) { s.stopWrites = false; },
                                "等待停止服务完成"},
                    TimeoutCase{"EditRefusesText", [](ScriptedServer::Script& s) { s.editTakesText = false; },
                                "设置PAK路径"}),
    [](const auto& info) { return std::string(info.param.name); });

// At 5000 ms the microclient program's PAK.TXT is rewritten without its marker line. Because the
// lists are read in every pass, the watcher ends with "非原版PAK" instead of loading.
TEST(PakLoadWatcher, ChecksThePackageListsInEveryPass) {
  ScriptedServer server;
  server.AddServer();
  bool rewritten = false;
  server.fake.clock.onSleep = [&](std::int64_t now) {
    // The flag makes the rewrite happen once, at the first sleep at or after 5000 ms.
    if (now >= 5000 && !rewritten) {
      rewritten = true;
      WriteGbk(server.drive, "GEE微端/微端程序/PAK.TXT", "data\\a.pak\r\n");  // the marker removed
    }
  };
  EXPECT_TRUE(RunFor(server, PakLoadWatcher, kPasses60));
  EXPECT_EQ(Lines(server, "非原版PAK"), 1);
  // Only two lines are logged, so no load line came before the rewrite was noticed.
  EXPECT_EQ(server.lines.size(), 2u);  // 识别到进程, 非原版PAK
}

// With GEE微端/PAK.TXT removed, the watcher ends at once with a single "PAK异常" line and does not
// even log the identification.
TEST(PakLoadWatcher, MissingListsEndIt) {
  ScriptedServer server;
  std::filesystem::remove(server.drive / "GEE微端/PAK.TXT");
  EXPECT_TRUE(RunFor(server, PakLoadWatcher, kPasses60));
  EXPECT_EQ(server.lines, std::vector<std::string>{server.folder + "PAK异常"});
}

// Both accepted titles end in " 微端服务器" and have the TFrmMain class. A class name in other letter
// case is refused, and so are a title lacking that ending and one with another prefix. An
// unidentified server yields one "超时：识别微端服务器" line, and the watcher ends.
TEST(PakLoadWatcher, TheServerWindowIsIdentifiedByClassTitleAndFolder) {
  struct Case {
    const char* title;
    const char* className;
    bool identified;
  };
  for (const Case& c : {Case{"翎风引擎 微端服务器", "TFrmMain", true}, Case{"GXX引擎 微端服务器", "TFrmMain", true},
                        Case{"翎风引擎 微端服务器", "TFRMMAIN", false}, Case{"翎风引擎", "TFrmMain", false},
                        Case{"某引擎 微端服务器", "TFrmMain", false}}) {
    // The scripted server window gets the case's title and class name.
    ScriptedServer server(c.title, c.className);
    server.AddServer();
    // One identification time-out plus two passes, long enough for the time-out to fire and be
    // logged.
    const bool ended = RunFor(server, PakLoadWatcher, kIdentifyTimeoutMs + 2 * kWatchPassMs);
    EXPECT_EQ(Lines(server, "识别到进程"), c.identified ? 1 : 0) << c.title << c.className;
    EXPECT_EQ(Lines(server, "超时：识别微端服务器"), c.identified ? 0 : 1) << c.title << c.className;
    EXPECT_EQ(ended, !c.identified);
  }
}

// ReuseId gives the server's process id to a program under D:\GEE微端2, so the window's process lies
// in another folder. Identification fails, and the watcher ends after its time-out.
TEST(PakLoadWatcher, AServerOfAnotherFolderIsNotIdentified) {
  ScriptedServer server;
  server.AddServer();
  server.fake.processes.ReuseId(ScriptedServer::kServerProcess, "D:\\GEE微端2\\微端程序\\UpdateServer_x64.exe");
  EXPECT_TRUE(RunFor(server, PakLoadWatcher, kIdentifyTimeoutMs + 2 * kWatchPassMs));
  EXPECT_EQ(Lines(server, "识别到进程"), 0);
}

// The server window is destroyed at every sleep from 5000 ms on. The watcher must end with the
// clock below 8000 ms, long before sixty passes.
TEST(PakLoadWatcher, EndsWhenTheServerWindowIsGone) {
  ScriptedServer server;
  server.AddServer();
  server.fake.clock.onSleep = [&](std::int64_t now) {
    if (now >= 5000) server.fake.windows.Destroy(server.server);
  };
  EXPECT_TRUE(RunFor(server, PakLoadWatcher, kPasses60));
  EXPECT_LT(server.fake.clock.now, 8000);
}

// Without Win32 windows the watcher logs one line and ends without enumerating a single window.
TEST(PakLoadWatcher, WithoutWin32WindowsSaysSoOnceAndEnds) {
  ScriptedServer server;
  server.fake.windows.win32Windows = false;
  server.AddServer("启动服务完成\r\n");
  EXPECT_TRUE(RunFor(server, PakLoadWatcher, kPasses60));
  EXPECT_EQ(server.lines, std::vector<std::string>{server.folder + "本平台无法驱动微端服务器"});
  EXPECT_EQ(server.fake.windows.enumerations, 0);
}

// Log lines leave the watcher only as posted items. While it runs, nothing is recorded and no UI
// events are pumped. The two lines appear only when the posted items are run.
TEST(PakLoadWatcher, LogLinesOnlyTravelThroughPost) {
  ScriptedServer server;
  server.AddServer("启动服务完成\r\n");
  server.fake.clock.onSleep = [&](std::int64_t now) {
    if (now >= 20000) server.stop.RequestStop();
  };
  // Calling the watcher directly, not through RunFor, leaves the posted items unrun so they can be
  // counted first.
  PakLoadWatcher(server.Context());
  EXPECT_TRUE(server.lines.empty());
  EXPECT_EQ(server.posted.size(), 2u);
  EXPECT_EQ(server.ui.eventPumps, 0);
  server.RunPosted();
  EXPECT_EQ(server.lines.size(), 2u);
}

// A stop requested while the watcher waits at a step ends it within one check of the
// token, and nothing more is sent to the server.
struct StopCase {
  const char* name;
  void (*spoil)(ScriptedServer::Script&);
  std::uint32_t message;  // the wait begins after this message (0: at once)
  // Whether the triggering message must have been posted rather than sent.
  bool posted;
  std::int64_t delayMs;  // the stop comes this long after it
};

class PakLoadStops : public testing::TestWithParam<StopCase> {};

// The stop is timed from the first matching message, or from the start when the message is 0. The
// watcher must return within StopToken::kCheckEveryMs of the stop and send no message after it.
TEST_P(PakLoadStops, InsideEachWait) {
  const StopCase& c = GetParam();
  ScriptedServer server;
  c.spoil(server.script);
  // For the Identification case no server is added, so the watcher waits at identification.
  if (c.message != 0) server.AddServer("启动服务完成\r\n");
  // -1 means the stop time is not yet fixed; it is fixed when the trigger message arrives.
  std::int64_t stopAt = c.message == 0 ? server.fake.clock.now + c.delayMs : -1;
  // The fake's own reaction is kept and called first, so the scripted server still answers while
  // the test watches for the trigger.
  auto react = server.fake.windows.onMessage;
  server.fake.windows.onMessage = [&](const FakeWindows::Message& m) {
    react(m);
    // Only the first match fixes stopAt; later matching messages leave it alone.
    if (stopAt < 0 && m.message == c.message && m.posted == c.posted) stopAt = server.fake.clock.now + c.delayMs;
  };
  std::size_t messagesAtStop = 0;
  server.fake.clock.onSleep = [&](std::int64_t now) {
    // The stop is requested once, at the first sleep on or after stopAt.
    if (stopAt >= 0 && now >= stopAt && !server.stop.StopRequested()) {
      messagesAtStop = server.fake.windows.messages.size();
      server.stop.RequestStop();
    }
  };
  PakLoadWatcher(server.Context());
  ASSERT_TRUE(server.stop.StopRequested());
  EXPECT_LE(server.fake.clock.now - stopAt, StopToken::kCheckEveryMs);
  EXPECT_EQ(server.fake.windows.messages.size(), messagesAtStop);
}

// Each spoil makes the watcher wait at one step. The message, posted flag and delay put the stop
// inside that wait; for example, FileList stops 1000 ms after the posted 0x0111.
INSTANTIATE_TEST_SUITE_P(
    Waits, PakLoadStops,
    testing::Values(
        StopCase{"Identification", [](ScriptedServer::Script&) {}, 0, true, 3000},
        StopCase{"FileList", [](ScriptedServer::Script& s) { s.fileListOnMenu = false; }, 0x0111, true, 1000},
        StopCase{"PakDialog", [](ScriptedServer::Script& s) { s.pakDialogOnClick = false; }, 0x0202, true, 2000},
        StopCase{"SetText", [](ScriptedServer::Script& s) { s.editTakesText = false; }, 0x0202, true, 3000},
        StopCase{"Answer", [](ScriptedServer::Script& s) { s.fileListAnswers = false; }, 0x0202, false, 1000},
        StopCase{"Close", [](ScriptedServer::Script& s) { s.closeDestroys = false; }, 0x0010, true, 1000},
        StopCase{"ServiceStopped", [](ScriptedServer::Script& s) { s.stopWrites = false; }, 0x0111, true, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx::test
