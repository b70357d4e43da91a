/*
 * Tests the XCB window system in two settings. With an unreachable display, every query returns an
 * empty, zero or false answer. On a private Xvfb server, it covers listing this process's
 * top-level windows with title, class and pid, measuring title length, showing and hiding, and
 * asking a window to close. The fixture starts Xvfb, learns its display number through a
 * -displayfd pipe, and connects its own link_. Its helpers create and inspect windows on that
 * link, separately from the system under test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

#include "common/platform/linux/xcb_window_system.h"

// Passed to posix_spawnp so Xvfb gets this process's environment.
extern char** environ;

namespace qx {
namespace {

using linux_platform::XcbWindowSystem;

// A host that does not resolve gives a system that never connects, and each call must fall back
// instead of failing.
TEST(XcbWindows, WithoutADisplayEveryAnswerIsEmpty) {
  XcbWindowSystem none("qx-no-such-host:99");
  EXPECT_FALSE(none.Connected());
  EXPECT_TRUE(none.EnumTopWindows().empty());
  EXPECT_FALSE(none.IsWindowAlive(0x400001));
  EXPECT_FALSE(none.PostClose(0x400001));
  EXPECT_FALSE(none.ShowWindow(0x400001, true));
  EXPECT_EQ(none.TextLength(0x400001), 0u);
  EXPECT_EQ(none.FindChildWindow(1, 0, "TEdit", std::nullopt), 0u);
  EXPECT_EQ(none.MenuItemId(1, 0), -1);
}

// A private Xvfb server without a window manager, and a window of this process on it.
class XcbOnXvfb : public testing::Test {
 protected:
  // The read end is close-on-exec so Xvfb holds only the write end, whose number goes to
  // -displayfd. Xvfb's stderr goes to /dev/null. The parent closes its write end right after
  // spawning, so the read loop sees end-of-file if Xvfb exits without writing.
  void SetUp() override {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(ends[1]);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "320x240x24"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = ::posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
      ::close(ends[0]);
      GTEST_SKIP() << "Xvfb is not installed";
    }
    // The number comes in pieces; closing the pipe before its line ends would kill Xvfb.
    std::string number;
    char c;
    while (::read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ends[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    // Xvfb writes a bare number, and the display name needs the leading colon.
    display_ = ":" + number;
    link_ = xcb_connect(display_.c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(link_), 0);
  }

  void TearDown() override {
    if (link_) xcb_disconnect(link_);
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
  }

  // Interns the atom, creating it if the server lacks it, and frees the reply.
  xcb_atom_t Atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(link_, xcb_intern_atom(link_, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
  }

  void SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format, const void* data,
                   std::size_t count) {
    xcb_change_property(link_, XCB_PROP_MODE_REPLACE, window, property, type, format, count, data);
  }

  // The classes text holds the instance and class names separated by NULs, as WM_CLASS expects.
  // The pid is a 32-bit CARDINAL. WM_PROTOCOLS names WM_DELETE_WINDOW only for deletable windows.
  // The final flush makes the window visible to the separate connection the test opens next.
  xcb_window_t MakeWindow(const std::string& title, const std::string& classes, bool deletable) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(link_)).data;
    const xcb_window_t window = xcb_generate_id(link_);
    xcb_create_window(link_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 50, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    SetProperty(window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8, title.data(), title.size());
    SetProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, classes.data(), classes.size());
    const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
    SetProperty(window, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, &pid, 1);
    if (deletable) {
      const xcb_atom_t remove = Atom("WM_DELETE_WINDOW");
      SetProperty(window, Atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, &remove, 1);
    }
    xcb_map_window(link_, window);
    xcb_flush(link_);
    return window;
  }

  bool Mapped(xcb_window_t window) {
    auto* reply = xcb_get_window_attributes_reply(link_, xcb_get_window_attributes(link_, window), nullptr);
    const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    return mapped;
  }

  pid_t server_ = -1;
  std::string display_;
  xcb_connection_t* link_ = nullptr;
};

TEST_F(XcbOnXvfb, EnumeratesTitleClassAndOwnerAndClosesAndHides) {
  // The explicit lengths keep the embedded NULs: 8 + 1 + 6 + 1 = 16 and 8 + 1 + 8 + 1 = 18.
  const xcb_window_t lower = MakeWindow("DBServer", std::string("dbserver\0TFrmDB\0", 16), false);
  const xcb_window_t upper = MakeWindow("M2Server - 传奇", std::string("m2server\0TFrmMain\0", 18), true);
  XcbWindowSystem windows(display_);
  ASSERT_TRUE(windows.Connected());
  const std::vector<WindowRecord> records = windows.EnumTopWindows();
  ASSERT_EQ(records.size(), 2u);
  // With no window manager, the later-mapped window sits on top of the stack.
  EXPECT_EQ(records[0].handle, upper) << "top of the stack first";
  EXPECT_EQ(records[0].title, "M2Server - 传奇");
  EXPECT_EQ(records[0].className, "TFrmMain");
  EXPECT_EQ(records[0].processId, static_cast<ProcessId>(::getpid()));
  EXPECT_EQ(records[1].handle, lower);
  // The title length is in GBK bytes: the 11 ASCII bytes plus 2 × 2 for the two Chinese
  // characters.
  EXPECT_EQ(windows.TextLength(upper), std::string("M2Server - ").size() + 4) << "GBK bytes";
  EXPECT_TRUE(windows.IsWindowAlive(upper));
  // upper lists only WM_DELETE_WINDOW among its protocols, so it counts as responsive without
  // being pinged.
  EXPECT_TRUE(windows.IsResponsive(upper)) << "alive, and takes no part in the ping";
  EXPECT_FALSE(windows.IsWindowAlive(0x7ffffff));

  EXPECT_TRUE(windows.ShowWindow(lower, false));
  EXPECT_FALSE(Mapped(lower));
  EXPECT_TRUE(windows.ShowWindow(lower, true));
  EXPECT_TRUE(Mapped(lower));

  EXPECT_TRUE(windows.PostClose(upper));
  // The reply is discarded; the round trip alone is what is needed.
  std::free(xcb_get_input_focus_reply(link_, xcb_get_input_focus(link_), nullptr));  // events arrive before this
  bool asked = false;
  const xcb_atom_t remove = Atom("WM_DELETE_WINDOW");
  while (xcb_generic_event_t* event = xcb_poll_for_event(link_)) {
    // The 0x80 bit marks events delivered through SendEvent, so it is masked off before comparing
    // the type.
    if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE)
      asked = asked || reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[0] == remove;
    std::free(event);
  }
  EXPECT_TRUE(asked) << "the window was asked to close";
  // 0x0010 is the Windows close message number; on X the call refuses it.
  EXPECT_FALSE(windows.PostWindowMessage(upper, 0x0010, 0, 0)) << "window messages are Windows-only";
}

}  // namespace
}  // namespace qx
