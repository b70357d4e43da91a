#pragma once
// What a micro-server watcher works with: the platform's window and process services, its
// stop token, its own copy of the micro-client folder, and the log box it writes to. The
// watcher runs on its own thread: it never touches the windows of the tool, its log lines
// travel to the log box through UiPort::Post.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/platform.h"
#include "common/platform/stop_token.h"

namespace qx {

class UiPort;

struct WatchContext {
  Platform& platform;
  const StopToken& stop;
  std::string folder;  // F, ending in "\"
  UiPort& ui;          // posts the log lines to the user-interface thread
  // Appends a line to 日志框; runs on the user-interface thread.
  std::function<void(const std::string&)> appendLog;
};

// How often a watcher looks, and how long each of its waits may take.
inline constexpr std::int64_t kWatchPassMs = 1000;
inline constexpr std::int64_t kStepPauseMs = 500;
inline constexpr std::int64_t kIdentifyTimeoutMs = 120000;
inline constexpr std::int64_t kAnswerTimeoutMs = 30000;
inline constexpr std::int64_t kCloseTimeoutMs = 30000;
inline constexpr std::int64_t kStopServiceTimeoutMs = 60000;
inline constexpr std::int64_t kDialogWaitMs = 5000;
inline constexpr int kSetTextTries = 20;

// The mouse messages a click is made of; the button is held while it goes down.
inline constexpr std::uint32_t kLeftButtonDown = 0x0201;
inline constexpr std::uint32_t kLeftButtonUp = 0x0202;
inline constexpr std::uintptr_t kLeftButtonHeld = 0x0001;  // MK_LBUTTON

// The log lines of the watchers.
inline constexpr std::string_view kNoWin32Log = "本平台无法驱动微端服务器";
inline constexpr std::string_view kTimeoutLog = "超时：";

// The window system has Win32 windows to drive (classes, child controls, menus); without
// them F + "本平台无法驱动微端服务器" is logged and false returned.
bool CanDriveServerWindows(const WatchContext& context);

// Posts F + text to the log box.
void WatchLog(const WatchContext& context, std::string_view text);

// F + "超时：" + the step: a wait gave up.
void LogTimeout(const WatchContext& context, std::string_view step);

enum class WaitEnd { kMet, kTimedOut, kStopped };

// Looks at met every kStepPauseMs until it holds, timeoutMs passed or a stop is requested.
WaitEnd WaitUntil(const WatchContext& context, std::int64_t timeoutMs, const std::function<bool()>& met);

// Waits until the window answers; a time-out is logged with the step.
WaitEnd WaitUntilAnswers(const WatchContext& context, WindowHandle window, std::string_view step);

// The first top-level window whose class equals className (letter case ignored when asked),
// whose title contains every one of titleParts and at least one of anyOf (when any are
// given; letter case ignored), and whose program path (ProcessPathByHandle) contains F
// (letter case ignored); 0 when none.
struct ServerWindowQuery {
  std::string_view className;
  bool classCaseIgnored = false;
  std::string_view titlePart;
  std::vector<std::string_view> anyOf;
};
WindowHandle IdentifyServerWindow(const WatchContext& context, const ServerWindowQuery& query);

}  // namespace qx
