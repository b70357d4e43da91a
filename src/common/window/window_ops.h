#pragma once
// The window operations of the tool over the system's window services: finding windows,
// waiting for one, reading a control's text and clicking menu items.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/platform.h"
#include "common/platform/stop_token.h"

namespace qx {

class UiPort;

// The text read as a number when that is an existing window's handle; else the first
// top-level window (enumeration order) whose title contains the text, letter case
// significant; else 0. The user interface's events are processed between records.
WindowHandle FindTopWindow(WindowSystem& windows, UiPort& ui, std::string_view text);

struct WindowQuery {
  std::optional<WindowHandle> owner;     // the window's parent or owner
  std::optional<std::string> title;      // the exact title
  std::optional<std::string> className;  // the exact class
  std::int64_t timeoutMs = 0;            // below 1: 10,000,000 ms
  std::string pathPart;                  // part of the owner process's path, letter case ignored
};

// Scans the top-level windows every 100 ms (with PauseResponsive between passes) until
// one matches the query; its handle, or -1 when the time is up.
std::int64_t WaitForWindow(Platform& platform, UiPort& ui, const WindowQuery& query);

// The same scan for a worker thread: no events are processed, and the wait ends early
// (-1) once stop is requested.
std::int64_t WaitForWindow(Platform& platform, const StopToken& stop, const WindowQuery& query);

// The window's text; when it holds 50,000 GBK bytes or more, its first 50,000 bytes (one
// less when the cut would split a character) followed by "...后面略掉N个字符..." with
// N = length + 1 - 50,000.
std::string GetControlText(WindowSystem& windows, WindowHandle window);

// The window's whole text, however long: for counting messages in a log that outgrew
// GetControlText's cut.
std::string WholeControlText(WindowSystem& windows, WindowHandle window);

// Posts the command message (0x0111) for the identifier of the menu item at a zero-based
// position to the window; does not wait. False when there is no such item.
bool ClickMenuItem(WindowSystem& windows, WindowHandle window, MenuHandle menu, int position);

}  // namespace qx
