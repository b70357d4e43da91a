#pragma once
// The update thread started with the main window: its online count goes to the status
// strip's item 5 ("在线人数：" and the count) while the window lives.
#include "app/ui/main_window.h"
#include "remote/remote_service.h"

namespace qx {

// The window's item shows every cycle's count; period as RemoteService::StartUpdates.
void StartNoticeUpdates(RemoteService& remote, MainWindow& window, std::int64_t periodMs = kNoticeUpdatePeriodMs);

}  // namespace qx
