/*
 * Tests the window helpers against FakePlatform, whose window list, process list and clock the
 * tests fill and inspect directly. The areas covered are top-level and child lookups,
 * WaitForWindow polling against a fake clock, reading control text with a size cap, clicking menu
 * items, and pauses that keep handling events. ScriptedUi counts eventPumps, so the tests can
 * check that waiting code keeps the UI responsive.
 */
#include <gtest/gtest.h>

#include "common/platform/fake/fake_platform.h"
#include "common/text/gbk.h"
#include "common/window/timing.h"
#include "common/window/window_ops.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

using test::FakePlatform;
using test::ScriptedUi;

// A text that is the number of an existing handle returns that handle. Otherwise the first window
// whose title contains the text wins, with letter case significant. "123" is neither, so the
// result is 0.
TEST(FindTopWindow, AHandleNumberFirstThenTheFirstTitleThatContainsTheText) {
  FakePlatform fake;
  const WindowHandle a = fake.windows.Add({.title = "LoginSrv - 传奇"});
  const WindowHandle b = fake.windows.Add({.title = "M2Server - [Test]"});
  ScriptedUi ui;
  EXPECT_EQ(FindTopWindow(fake.windows, ui, "M2Server"), b);
  EXPECT_EQ(FindTopWindow(fake.windows, ui, "传奇"), a);
  EXPECT_EQ(FindTopWindow(fake.windows, ui, "m2server"), 0u) << "letter case counts";
  EXPECT_EQ(FindTopWindow(fake.windows, ui, std::to_string(b)), b);
  EXPECT_EQ(FindTopWindow(fake.windows, ui, "123"), 0u) << "not a window, and no title holds it";
  EXPECT_GE(ui.eventPumps, 1);
}

// Passing a child as the second argument starts the search after it, so edit1 skips to edit2. An
// empty class or title does not filter. Class names must match exactly, including case.
TEST(FindChildWindow, ExactClassAndTitleAfterAGivenChild) {
  FakePlatform fake;
  const WindowHandle top = fake.windows.Add({.title = "GameCenter", .className = "TFrmMain"});
  const WindowHandle edit1 = fake.windows.Add({.parent = top, .title = "", .className = "TEdit"});
  const WindowHandle button = fake.windows.Add({.parent = top, .title = "启动", .className = "TButton"});
  const WindowHandle edit2 = fake.windows.Add({.parent = top, .title = "", .className = "TEdit"});
  auto& w = fake.windows;
  EXPECT_EQ(w.FindChildWindow(top, 0, "TEdit", std::nullopt), edit1);
  EXPECT_EQ(w.FindChildWindow(top, edit1, "TEdit", std::nullopt), edit2);
  EXPECT_EQ(w.FindChildWindow(top, 0, std::nullopt, "启动"), button);
  EXPECT_EQ(w.FindChildWindow(top, 0, "tbutton", std::nullopt), 0u);
  EXPECT_EQ(w.ParentOf(button), top);
}

// Process 71's window has the same title and class but a path without the part, so only process
// 70's window may match. The path part is matched regardless of letter case.
TEST(WaitForWindow, MatchesPathOwnerTitleAndClassOrTimesOut) {
  FakePlatform fake;
  fake.processes.Add(70, "D:\\Mir\\Mir200\\M2Server.exe").Add(71, "D:\\Other\\M2Server.exe");
  fake.windows.Add({.processId = 71, .title = "M2Server", .className = "TFrmMain"});
  fake.windows.AddLater(3, {.processId = 70, .title = "M2Server", .className = "TFrmMain"});
  ScriptedUi ui;
  WindowQuery query{.title = "M2Server", .className = "TFrmMain", .timeoutMs = 5000, .pathPart = "d:\\mir\\MIR200\\"};
  const std::int64_t found = WaitForWindow(fake, ui, query);
  EXPECT_NE(found, -1);
  EXPECT_EQ(fake.windows.Find(static_cast<WindowHandle>(found))->processId, 70u);
  // AddLater(3, ...) makes the window appear on the third pass, after two 100 ms sleeps.
  EXPECT_EQ(fake.clock.slept, 200) << "two passes of 100 ms before the window appeared";
  EXPECT_GT(ui.eventPumps, 0);

  query.className = "Other";
  fake.clock.slept = 0;
  // With no window of class "Other" the wait runs out. The sleep total must reach the 5000 ms
  // timeout and overshoot it by less than two passes.
  EXPECT_EQ(WaitForWindow(fake, ui, query), -1);
  EXPECT_GE(fake.clock.slept, 5000);
  EXPECT_LT(fake.clock.slept, 5200);
}

// A zero timeout is not "no wait": the loop sleeps 10,000,000 ms in total before giving up.
TEST(WaitForWindow, ATimeOutOfZeroWaitsTenMillionMilliseconds) {
  FakePlatform fake;
  ScriptedUi ui;
  EXPECT_EQ(WaitForWindow(fake, ui, {.timeoutMs = 0, .pathPart = "x"}), -1);
  EXPECT_GE(fake.clock.slept, 10000000);
  EXPECT_LT(fake.clock.slept, 10000200);
}

TEST(WaitForWindow, OwnerMustBeTheParentOrOwner) {
  FakePlatform fake;
  fake.processes.Add(5, "D:\\a.exe");
  const WindowHandle main = fake.windows.Add({.processId = 5, .title = "main"});
  ScriptedUi ui;
  // main has no owner, so a query for windows owned by main must not return main itself.
  EXPECT_EQ(WaitForWindow(fake, ui, {.owner = main, .timeoutMs = 300}), -1);
  const WindowHandle dialog = fake.windows.Add({.owner = main, .processId = 5, .title = "打开"});
  // The dialog matches through its owner, and "A.EXE" matches "D:\a.exe" regardless of letter
  // case.
  EXPECT_EQ(WaitForWindow(fake, ui, {.owner = main, .title = "打开", .timeoutMs = 300, .pathPart = "A.EXE"}), dialog);
}

struct TextCase {
  const char* label;
  std::string text;  // UTF-8
  std::string expected;
};

class ControlText : public testing::TestWithParam<TextCase> {};

// Text is cut at 50,000 bytes, counted in GBK, where 传 takes two bytes. A character that would
// straddle the cut is dropped whole, and a marker is appended. The largestTextRead check means the
// helper never asks the control for more than 50,000 bytes.
TEST_P(ControlText, CutsAtFiftyThousandBytesWithoutSplittingACharacter) {
  FakePlatform fake;
  const WindowHandle log = fake.windows.Add({.parent = 1, .title = GetParam().text, .className = "TMemo"});
  const std::string text = GetControlText(fake.windows, log);
  EXPECT_TRUE(text == GetParam().expected) << text.size() << " bytes ending in " << text.substr(text.size() - 40);
  EXPECT_LE(fake.windows.largestTextRead, 50000u);
}

// In CutInsideACharacter, 49,999 bytes plus the two-byte 传 would end at byte 50,001, so 传 is left
// out. In CutAfterACharacter, 传 plus 49,998 b is exactly 50,000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ControlText,
    testing::Values(TextCase{"Short", "服务器已启动", "服务器已启动"},
                    TextCase{"JustFits", std::string(49999, 'a'), std::string(49999, 'a')},
                    TextCase{"SixtyThousand", std::string(60000, 'a'),
                             std::string(50000, 'a') + "...后面略掉10001个字符..."},
                    // 49,999 ASCII bytes, then a two-byte character across the cut
                    TextCase{"CutInsideACharacter", std::string(49999, 'a') + "传" + std::string(9999, 'b'),
                             std::string(49999, 'a') + "...后面略掉10001个字符..."},
                    TextCase{"CutAfterACharacter", "传" + std::string(59998, 'b'),
                             "传" + std::string(49998, 'b') + "...后面略掉10001个字符..."}),
    [](const auto& info) { return info.param.label; });

// AddMenu entries are a command id, or -1 with a submenu handle. Item 1 of the control menu is
// 202, so the click posts message 0x0111 with wParam 202 and lParam 0.
TEST(Menus, ClickPostsTheItemsCommandToTheWindow) {
  FakePlatform fake;
  auto& w = fake.windows;
  const MenuHandle control = w.AddMenu({{201}, {202}, {-1, 0}});
  const MenuHandle bar = w.AddMenu({{-1, control}, {301}});
  const WindowHandle main = w.Add({.title = "GameCenter", .menu = bar});
  EXPECT_EQ(w.MenuOf(main), bar);
  EXPECT_EQ(w.SubMenuOf(bar, 0), control);
  EXPECT_TRUE(ClickMenuItem(w, main, w.SubMenuOf(w.MenuOf(main), 0), 1));
  ASSERT_EQ(w.messages.size(), 1u);
  EXPECT_EQ(w.messages[0].message, 0x0111u);
  EXPECT_EQ(w.messages[0].wParam, 202u);
  EXPECT_EQ(w.messages[0].lParam, 0);
  EXPECT_TRUE(w.messages[0].posted);
  // Entry 2 is a -1 entry with no command, and index 9 is past the end; both clicks fail and post
  // nothing.
  EXPECT_FALSE(ClickMenuItem(w, main, control, 2)) << "a pop-up entry has no command";
  EXPECT_FALSE(ClickMenuItem(w, main, control, 9));
  EXPECT_TRUE(w.PostClose(main));
  EXPECT_EQ(w.messages.back().message, 0x0010u);
}

// PauseResponsive handles events once per 10 ms slept, giving 5, 10, 50 and 100 pumps. Zero and
// negative durations pump nothing, and PumpMessages pumps exactly once.
TEST(Timing, PausesProcessEventsUntilTheTimeHasPassed) {
  test::FakeClock clock;
  ScriptedUi ui;
  for (std::int64_t ms : {50, 100, 500, 1000}) {
    const std::int64_t before = clock.now;
    PauseResponsive(ui, clock, ms);
    EXPECT_EQ(clock.now - before, ms);
  }
  EXPECT_EQ(ui.eventPumps, 5 + 10 + 50 + 100);
  PauseResponsive(ui, clock, 0);
  PauseResponsive(ui, clock, -5);
  EXPECT_EQ(ui.eventPumps, 165);
  PumpMessages(ui);
  EXPECT_EQ(ui.eventPumps, 166);
}

}  // namespace
}  // namespace qx
