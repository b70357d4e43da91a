#pragma once
// What the engine operations need from outside the page: the machine's drives, the
// running programs, console commands, the remembered public address, the tool's folder,
// the desktop folder, and the steps other pages add after a server is recognised.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class UiPort;
struct EnginePage;
struct Platform;

struct EngineContext {
  // The drives the server list scans ("C:", "D:"), in letter order.
  std::function<std::vector<std::string>()> drives;
  // Refreshes the running-process cache and returns its executable paths, one per line.
  std::function<std::string()> refreshRunningPaths;
  // Runs a console command ("netstat -ano") and returns what it printed; empty text when
  // it could not run.
  std::function<std::string(const std::string&)> runCommand;
  // The remembered public address (LocalIP), put back when dynamic-address mode is off.
  std::string localIp;
  // ToolDir, without a trailing separator: the launcher backup folder lives in it. Empty:
  // the pages that draw on it offer nothing from it.
  std::string toolDir;
  // The current user's desktop folder as a host path; empty when unknown.
  std::function<std::string()> desktopFolder;
  // The home page's tool bar and process list, refreshed at the end of recognition.
  std::function<void(EnginePage&, UiPort&)> refreshHomePage;
  // Opens the window's page titled title: shows it (配置选择夹) and runs what opening it
  // runs; false when the window has no such page. The window that composes the pages
  // sets it; null: the home page's tool bar opens nothing but the home page.
  std::function<bool(std::string_view title, const EngineContext&, UiPort&)> openTab;
  // The system's services for the home page and the extension tools (processes,
  // archives, program starts, the registry); null: those operations do nothing.
  Platform* platform = nullptr;
};

}  // namespace qx
