#pragma once
// Win32 windows: enumeration, class names and texts, messages with a time limit, menus.
// A window handle crosses the interface as its 32-bit value, as Win32 itself keeps it.
#include "common/platform/window_system.h"

namespace qx::windows {

class WinWindowSystem : public WindowSystem {
 public:
  bool HasWin32Windows() override { return true; }
  std::vector<WindowRecord> EnumTopWindows() override;
  bool IsWindowAlive(WindowHandle window) override;
  bool IsWindowVisible(WindowHandle window) override;
  WindowHandle ParentOf(WindowHandle window) override;
  WindowHandle FindChildWindow(WindowHandle parent, WindowHandle after, const std::optional<std::string>& className,
                               const std::optional<std::string>& title) override;
  std::size_t TextLength(WindowHandle window) override;
  std::string ReadTextGbk(WindowHandle window, std::size_t maxBytes) override;
  bool SetControlText(WindowHandle window, const std::string& text) override;
  std::intptr_t SendWindowMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;
  bool PostWindowMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam) override;
  MenuHandle MenuOf(WindowHandle window) override;
  MenuHandle SubMenuOf(MenuHandle menu, int position) override;
  std::int64_t MenuItemId(MenuHandle menu, int position) override;
  bool IsResponsive(WindowHandle window) override;
  bool ShowWindow(WindowHandle window, bool visible) override;
  bool PostClose(WindowHandle window) override;
};

// Brings the window to the front (restored when minimised); false when it is gone.
bool BringToFront(WindowHandle window);

}  // namespace qx::windows
