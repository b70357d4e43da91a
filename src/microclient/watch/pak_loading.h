#pragma once
// LoadPakIntoServer: one load of the package list into a running GEE micro-server through
// its menus and dialogs, once per new "启动服务完成" in its log.
#include "microclient/watch/watch_context.h"

namespace qx {

inline constexpr std::string_view kServiceStartedText = "启动服务完成";
inline constexpr std::string_view kServiceStoppedText = "停止服务完成";
inline constexpr std::string_view kLoadPakLog = "》》》执行载入PAK";
inline constexpr std::string_view kLoadFailedLog = "载入PAK失败";
inline constexpr int kLoadAttempts = 3;

// How many start messages of the server's log are dealt with. The log is counted whole:
// a message is loaded once, the one the load's own restart brings counts as handled, a
// cleared log starts the count again, and a message that failed kLoadAttempts times is
// given up ("载入PAK失败").
struct StartMessages {
  int handled = 0;
  bool restartPending = false;  // the restart's own message has not appeared yet
  int failures = 0;             // failed attempts on the newest message
};

enum class LoadOutcome {
  kNothingNew,  // no log found, or no start message beyond those handled
  kShown,       // the server window was hidden: shown, the load waits for the next pass
  kLoaded,
  kFailed,      // a window or control missing, or a wait timed out
  kStopped,
};

// The sequence on server window S: the log memo (TPageControl / TTabSheet "信息日志" /
// TMemo), "》》》执行载入PAK", S shown, the file-list dialog (TFrmFileList "所有文件",
// opened by item 0 of menu 1 when it does not come), its tab 1, "载入pak密码", the pak
// dialog (PickPakInDialog), "保存", the dialog closed, the service stopped (item 1 of menu
// 0, until a new "停止服务完成") and started again (item 0 of menu 0).
LoadOutcome LoadPakIntoServer(const WatchContext& context, WindowHandle server, StartMessages& messages);

}  // namespace qx
