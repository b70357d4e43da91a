#pragma once
// LegStartWatcher: after a LEG micro-server is started, waits for its window and gives it
// the first command of its first menu once (the server's start command).
#include "microclient/watch/watch_context.h"

namespace qx {

inline constexpr std::string_view kLegServerClass = "TfrmMicroSvr";
inline constexpr std::string_view kServerTitlePart = "微端服务器";

// Every kWatchPassMs: identifies the server window (class TfrmMicroSvr, letter case
// ignored; title with "微端服务器"; program below F); then ends when the window is gone, or
// clicks item 0 of pop-up menu 0 once it answers and ends. Unidentified after
// kIdentifyTimeoutMs, or identified but silent for kAnswerTimeoutMs: logged, ends.
void LegStartWatcher(const WatchContext& context);

}  // namespace qx
