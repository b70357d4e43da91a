#pragma once
// PakLoadWatcher: while a GEE micro-server runs, loads the original package list into it
// each time its log reports that the service has started.
#include "microclient/watch/watch_context.h"

namespace qx {

inline constexpr std::string_view kGeeServerClass = "TFrmMain";
inline constexpr std::string_view kLfEngineName = "翎风引擎";
// The GXX engine's short server name, the other engine whose micro-server the title names.
inline constexpr std::string_view kGxxServerName = "GXX引擎";
inline constexpr std::string_view kPakMarker = "【原版PAK】";
inline constexpr std::string_view kPakMissingLog = "PAK异常";
inline constexpr std::string_view kPakNotOriginalLog = "非原版PAK";
inline constexpr std::string_view kIdentifiedLog = "识别到进程";

// Every kWatchPassMs: F + "PAK.TXT" and F + "微端程序\PAK.TXT" must exist ("PAK异常") and
// the latter hold "【原版PAK】" ("非原版PAK"), else it ends; the server window (class
// TFrmMain exactly; title with "微端服务器" and "翎风引擎" or kGxxServerName; program below
// F) is identified ("识别到进程", kIdentifyTimeoutMs at most); once it is gone the watcher
// ends; while it answers, LoadPakIntoServer runs. Runs until one of these ends it or a
// stop is requested.
void PakLoadWatcher(const WatchContext& context);

}  // namespace qx
