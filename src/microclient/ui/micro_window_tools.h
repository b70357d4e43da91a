#pragma once
// What 微端管理 gains from the watchers, the new micro-client wizard and the search window:
// a watcher per started GEE or LEG server (stopped and joined when the window closes), and
// the buttons 新建 and 搜索 opening their modal windows.
namespace qx {

class MicroClientWindow;
class UiPort;
struct Platform;

// Connects the window's start and stop hooks to its MicroServerThreads and enables 新建 and
// 搜索. The platform supplies the watchers' windows, the archiver and the clock.
void ConnectMicroClientTools(MicroClientWindow& window, Platform& platform, UiPort& ui);

}  // namespace qx
