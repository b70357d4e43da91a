// LegStartWatcher, PickPakInDialog and the watcher threads on the fake window system.
#include <gtest/gtest.h>

#include <filesystem>

#include "microclient/scripted_server.h"
#include "microclient/watch/leg_start_watcher.h"
#include "microclient/watch/micro_server_threads.h"
#include "microclient/watch/pak_picking.h"

namespace qx::test {
namespace {

class LegStartWatcherTest : public testing::Test {
 protected:
  // A scripted server whose window title and class name the watcher has to identify.
  ScriptedServer server{"LEG 微端服务器", "TFRMMICROSVR"};
};

// The server stays unresponsive until the fake clock reaches 4000 ms. The watcher waits, then
// posts (never sends) exactly one command message (0x0111) for kStartId, and it logs no lines.
TEST_F(LegStartWatcherTest, ClicksTheFirstMenuItemOnceTheServerAnswers) {
  server.AddServer();
  server.fake.windows.Find(server.server)->responsive = false;
  server.fake.clock.onSleep = [&](std::int64_t now) {
    if (now >= 4000) server.fake.windows.Find(server.server)->responsive = true;
  };
  EXPECT_TRUE(RunFor(server, LegStartWatcher, 60 * kWatchPassMs));
  ASSERT_EQ(server.fake.windows.messages.size(), 1u);
  EXPECT_EQ(server.Count(0x0111, ScriptedServer::kStartId), 1);
  EXPECT_TRUE(server.fake.windows.messages[0].posted);
  EXPECT_GE(server.fake.clock.now, 4000);
  EXPECT_TRUE(server.lines.empty());
}

// The window is destroyed at 3000 ms while it is unresponsive. The watcher must stop waiting and
// return well before 5000 ms, without sending anything.
TEST_F(LegStartWatcherTest, EndsWithoutAClickWhenTheWindowIsGone) {
  server.AddServer();
  server.fake.windows.Find(server.server)->responsive = false;
  server.fake.clock.onSleep = [&](std::int64_t now) {
    if (now >= 3000) server.fake.windows.Destroy(server.server);
  };
  EXPECT_TRUE(RunFor(server, LegStartWatcher, 60 * kWatchPassMs));
  EXPECT_TRUE(server.fake.windows.messages.empty());
  EXPECT_LT(server.fake.clock.now, 5000);
}

// A server that never answers ends with a timeout line about the response. With no server window
// at all, the line is about identification instead, and the watcher returns within
// kIdentifyTimeoutMs plus one pass.
TEST_F(LegStartWatcherTest, GivesUpOnASilentServerAndOnNoServer) {
  server.AddServer();
  server.fake.windows.Find(server.server)->responsive = false;
  EXPECT_TRUE(RunFor(server, LegStartWatcher, 10 * 60 * kWatchPassMs));
  EXPECT_EQ(server.lines, std::vector<std::string>{server.folder + "超时：等待微端服务器响应"});

  ScriptedServer none;
  EXPECT_TRUE(RunFor(none, LegStartWatcher, 10 * 60 * kWatchPassMs));
  EXPECT_EQ(none.lines, std::vector<std::string>{none.folder + "超时：识别微端服务器"});
  EXPECT_LE(none.fake.clock.now - 1000, kIdentifyTimeoutMs + kWatchPassMs);
}

// No server is added, so the watcher is still identifying when the 2500 ms budget runs out. RunFor
// returns false, and the stop takes effect within one StopToken check interval.
TEST_F(LegStartWatcherTest, StopsDuringIdentification) {
  EXPECT_FALSE(RunFor(server, LegStartWatcher, 2500));
  EXPECT_LE(server.fake.clock.now - 1000, 2500 + StopToken::kCheckEveryMs);
}

// When win32 windows are not available, the watcher logs a single line and sends no messages.
TEST_F(LegStartWatcherTest, WithoutWin32WindowsSaysSo) {
  server.fake.windows.win32Windows = false;
  server.AddServer();
  EXPECT_TRUE(RunFor(server, LegStartWatcher, 60 * kWatchPassMs));
  EXPECT_EQ(server.lines, std::vector<std::string>{server.folder + "本平台无法驱动微端服务器"});
  EXPECT_TRUE(server.fake.windows.messages.empty());
}

// PickPakInDialog's codes, each from a dialog missing one piece.
struct PickCase {
  const char* name;
  void (*spoil)(ScriptedServer&);
  PickCode code;
};

class PickPakCodes : public testing::TestWithParam<PickCase> {};

// Destroys the first child of parent that has the given class, whatever its title.
void RemoveChild(ScriptedServer& s, WindowHandle parent, const char* className) {
  s.fake.windows.Destroy(s.fake.windows.FindChildWindow(parent, 0, std::string(className), std::nullopt));
}
WindowHandle ChildOf(ScriptedServer& s, WindowHandle parent, const char* className) {
  return s.fake.windows.FindChildWindow(parent, 0, std::string(className), std::nullopt);
}

// The file list is opened with a command, and its load button is clicked with a left-button-up
// message (0x0202), which brings up the pak dialog. The message log is then cleared, so only
// messages from PickPakInDialog are counted. The Edit handle is captured before the row breaks the
// dialog.
TEST_P(PickPakCodes, TellWhatWasMissing) {
  ScriptedServer server;
  server.AddServer();
  server.fake.windows.PostWindowMessage(server.server, 0x0111, ScriptedServer::kFileListId, 0);
  const WindowHandle button = server.fake.windows.FindChildWindow(
      server.fake.windows.FindChildWindow(server.fileList, 0, "TPanel", std::nullopt), 0, "TButton", "载入pak密码");
  server.fake.windows.PostWindowMessage(button, 0x0202, 0, 0);
  server.fake.windows.messages.clear();
  const WindowHandle edit =
      ChildOf(server, ChildOf(server, ChildOf(server, server.pakDialog, "ComboBoxEx32"), "ComboBox"), "Edit");
  GetParam().spoil(server);
  EXPECT_EQ(PickPakInDialog(server.Context()), GetParam().code);
  // On success the edit box holds the folder's PAK.TXT path and the dialog is closed. There are
  // two messages: the first is sent, and the second is a left-button-up click.
  if (GetParam().code == kPickDone) {
    EXPECT_EQ(server.fake.windows.Find(edit)->title, server.folder + "PAK.TXT");
    EXPECT_FALSE(server.fake.windows.Find(server.pakDialog));  // closed by the click
    ASSERT_EQ(server.fake.windows.messages.size(), 2u);
    EXPECT_FALSE(server.fake.windows.messages[0].posted);
    EXPECT_EQ(server.fake.windows.messages[1].message, 0x0202u);
  }
}

// Both a missing dialog and a silent one give kPickNoDialog. Each missing child control gives its
// own code, and a send result of 1 makes the click count as failed.
INSTANTIATE_TEST_SUITE_P(
    Codes, PickPakCodes,
    testing::Values(
        PickCase{"Done", [](ScriptedServer&) {}, kPickDone},
        PickCase{"NoList", [](ScriptedServer& s) { std::filesystem::remove(s.drive / "GEE微端/PAK.TXT"); },
                 kPickNoList},
        PickCase{"NoDialog", [](ScriptedServer& s) { s.fake.windows.Destroy(s.pakDialog); }, kPickNoDialog},
        PickCase{"DialogSilent", [](ScriptedServer& s) { s.fake.windows.Find(s.pakDialog)->responsive = false; },
                 kPickNoDialog},
        PickCase{"NoOpenButton", [](ScriptedServer& s) { RemoveChild(s, s.pakDialog, "Button"); }, kPickNoOpenButton},
        PickCase{"NoComboEx", [](ScriptedServer& s) { RemoveChild(s, s.pakDialog, "ComboBoxEx32"); }, kPickNoComboEx},
        PickCase{"NoCombo",
                 [](ScriptedServer& s) { RemoveChild(s, ChildOf(s, s.pakDialog, "ComboBoxEx32"), "ComboBox"); },
                 kPickNoCombo},
        PickCase{"NoEdit",
                 [](ScriptedServer& s) {
                   RemoveChild(s, ChildOf(s, ChildOf(s, s.pakDialog, "ComboBoxEx32"), "ComboBox"), "Edit");
                 },
                 kPickNoEdit},
        PickCase{"ClickRefused", [](ScriptedServer& s) { s.fake.windows.sendResult = 1; }, kPickClickFailed}),
    [](const auto& info) { return std::string(info.param.name); });

// GOM has no watcher, so Start returns false. The kind "gee" is matched in lower case too. StopAll
// joins the single running thread and empties the set. The line is read only after the join.
TEST(MicroServerThreads, StartTheKindsWatcherAndJoinOnStop) {
  ScriptedServer server;
  server.fake.windows.win32Windows = false;
  server.ui.post = nullptr;  // the closures run on the watcher thread; lines read after the join
  MicroServerThreads threads(server.fake.platform, server.ui,
                             [&](const std::string& line) { server.lines.push_back(line); });
  EXPECT_FALSE(threads.Start("D:\\GOM微端", "GOM"));
  EXPECT_TRUE(threads.Start("D:\\GEE微端", "gee"));
  EXPECT_EQ(threads.size(), 1u);
  threads.StopAll();
  EXPECT_EQ(threads.size(), 0u);
  EXPECT_EQ(server.lines, std::vector<std::string>{"D:\\GEE微端\\本平台无法驱动微端服务器"});
  EXPECT_EQ(WatcherOfKind("LEG"), &LegStartWatcher);
}

}  // namespace
}  // namespace qx::test
