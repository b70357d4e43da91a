#pragma once
// The operating system's window services: top-level windows and, where the system has
// them, child controls, menus and window messages.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/process_system.h"

namespace qx {

using WindowHandle = std::uint32_t;  // 0: no window
using MenuHandle = std::uint32_t;    // 0: no menu

// One top-level window as seen at enumeration time. Texts are UTF-8.
struct WindowRecord {
  WindowHandle handle = 0;
  ProcessId processId = 0;
  std::uint32_t threadId = 0;
  std::string title;
  std::string className;  // at most 259 characters
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Windows carry the Win32 classes, controls and menus of their programs. False under X11,
  // where a program run by Wine shows its windows without them.
  virtual bool HasWin32Windows() = 0;

  // Top-level windows, top of the z-order first; empty without a window system.
  virtual std::vector<WindowRecord> EnumTopWindows() = 0;
  virtual bool IsWindowAlive(WindowHandle window) = 0;
  // The window is shown (mapped); false for a hidden or vanished one.
  virtual bool IsWindowVisible(WindowHandle window) = 0;
  // The parent, else the owner; 0 for none.
  virtual WindowHandle ParentOf(WindowHandle window) = 0;
  // The next child of parent after `after` (0: the first) whose class and title equal the
  // given ones exactly (each only when given); 0 for none.
  virtual WindowHandle FindChildWindow(WindowHandle parent, WindowHandle after,
                                       const std::optional<std::string>& className,
                                       const std::optional<std::string>& title) = 0;

  // Length of the window's text in bytes of GBK text, and its first maxBytes GBK bytes
  // (which may end inside a two-byte character).
  virtual std::size_t TextLength(WindowHandle window) = 0;
  virtual std::string ReadTextGbk(WindowHandle window, std::size_t maxBytes) = 0;
  // Sets the window's text (UTF-8); false when the window cannot take it.
  virtual bool SetControlText(WindowHandle window, const std::string& text) = 0;

  // A window message: sent (waits for the receiver, gives its result) or posted (queued).
  virtual std::intptr_t SendWindowMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) = 0;
  virtual bool PostWindowMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam) = 0;

  // A window's menu bar, the pop-up menu at a zero-based position of a menu, and the
  // command identifier of the item at a position (-1 when there is none).
  virtual MenuHandle MenuOf(WindowHandle window) = 0;
  virtual MenuHandle SubMenuOf(MenuHandle menu, int position) = 0;
  virtual std::int64_t MenuItemId(MenuHandle menu, int position) = 0;

  // The window answers within 128 ms and is not hung.
  virtual bool IsResponsive(WindowHandle window) = 0;
  virtual bool ShowWindow(WindowHandle window, bool visible) = 0;
  // Asks the window to close, the way its close button does; does not wait.
  virtual bool PostClose(WindowHandle window) = 0;
};

}  // namespace qx
