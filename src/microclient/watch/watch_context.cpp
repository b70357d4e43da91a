/*
 * Shared helpers of the micro-server watchers: log lines sent to the user-interface thread, the
 * polling loop that every wait is built on, and the search for the server window. WaitUntil is the
 * one place where stop requests, conditions and time-outs are checked, and WaitUntilAnswers and
 * LogTimeout build on it.
 */
#include "microclient/watch/watch_context.h"

#include "common/process/process_ops.h"
#include "common/process/running_processes.h"
#include "common/text/gbk.h"
#include "common/ui/ui_port.h"

namespace qx {

void WatchLog(const WatchContext& context, std::string_view text) {
  // The lambda captures its own copies of appendLog and the finished line, so it needs nothing
  // from context once it runs on the user-interface thread.
  context.ui.Post([append = context.appendLog, line = context.folder + std::string(text)] {
    if (append) append(line);
  });
}

bool CanDriveServerWindows(const WatchContext& context) {
  if (context.platform.windows.HasWin32Windows()) return true;
  WatchLog(context, kNoWin32Log);
  return false;
}

void LogTimeout(const WatchContext& context, std::string_view step) {
  WatchLog(context, std::string(kTimeoutLog) + std::string(step));
}

// The stop is checked first and the condition next, so met is tried at least once even with
// timeoutMs 0. With kAnswerTimeoutMs 30000 and pauses of 500 ms, it is checked about 60 times,
// fewer when met itself is slow.
WaitEnd WaitUntil(const WatchContext& context, std::int64_t timeoutMs, const std::function<bool()>& met) {
  Clock& clock = context.platform.clock;
  const std::int64_t start = clock.NowMs();
  for (;;) {
    if (context.stop.StopRequested()) return WaitEnd::kStopped;
    if (met()) return WaitEnd::kMet;
    if (clock.NowMs() - start >= timeoutMs) return WaitEnd::kTimedOut;
    if (!context.stop.Pause(clock, kStepPauseMs)) return WaitEnd::kStopped;
  }
}

WaitEnd WaitUntilAnswers(const WatchContext& context, WindowHandle window, std::string_view step) {
  const WaitEnd end =
      WaitUntil(context, kAnswerTimeoutMs, [&] { return context.platform.windows.IsResponsive(window); });
  if (end == WaitEnd::kTimedOut) LogTimeout(context, step);
  return end;
}

// The first match in EnumTopWindows order is returned, and later matching windows are ignored.
WindowHandle IdentifyServerWindow(const WatchContext& context, const ServerWindowQuery& query) {
  Platform& platform = context.platform;
  for (const WindowRecord& record : platform.windows.EnumTopWindows()) {
    const bool classMatches = query.classCaseIgnored ? EqualsNoCaseUtf8(record.className, query.className)
                                                     : record.className == query.className;
    if (!classMatches || CountOccurrences(record.title, query.titlePart, false) == 0) continue;
    // An empty anyOf starts out true and puts no condition on the title.
    bool anyMatches = query.anyOf.empty();
    for (std::string_view part : query.anyOf) anyMatches = anyMatches || CountOccurrences(record.title, part, false) > 0;
    if (!anyMatches) continue;
    const std::string path = ProcessPathByHandle(platform.processes, record.processId);
    // The program path must contain F, so a window of the same class and title run from another
    // folder is skipped.
    if (CountOccurrences(path, context.folder, false) > 0) return record.handle;
  }
  return 0;
}

}  // namespace qx
