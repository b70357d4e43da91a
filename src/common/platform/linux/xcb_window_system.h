#pragma once
// Top-level windows of an X11 display (EWMH where a window manager offers it): titles,
// classes, owner processes, show, hide and close. Without a display every answer is
// empty. Child controls, menus and window messages are Windows-only and report failure.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "common/platform/window_system.h"

namespace qx::linux_platform {

class XcbWindowSystem : public WindowSystem {
 public:
  // displayName: the display to use; empty for $DISPLAY.
  explicit XcbWindowSystem(std::string displayName = {});
  ~XcbWindowSystem() override;
  XcbWindowSystem(const XcbWindowSystem&) = delete;
  XcbWindowSystem& operator=(const XcbWindowSystem&) = delete;

  bool Connected();

  std::vector<WindowRecord> EnumTopWindows() override;
  bool IsWindowAlive(WindowHandle window) override;
  // Mapped and viewable.
  bool IsWindowVisible(WindowHandle window) override;
  WindowHandle ParentOf(WindowHandle window) override;  // the transient-for owner
  WindowHandle FindChildWindow(WindowHandle, WindowHandle, const std::optional<std::string>&,
                               const std::optional<std::string>&) override {
    return 0;
  }
  // A top-level window's text is its title.
  std::size_t TextLength(WindowHandle window) override;
  std::string ReadTextGbk(WindowHandle window, std::size_t maxBytes) override;
  bool SetControlText(WindowHandle, const std::string&) override { return false; }
  std::intptr_t SendWindowMessage(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) override { return 0; }
  bool PostWindowMessage(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) override { return false; }
  MenuHandle MenuOf(WindowHandle) override { return 0; }
  MenuHandle SubMenuOf(MenuHandle, int) override { return 0; }
  std::int64_t MenuItemId(MenuHandle, int) override { return -1; }
  // Alive, and when the window takes part in the EWMH ping, it answers within 128 ms.
  bool IsResponsive(WindowHandle window) override;
  bool ShowWindow(WindowHandle window, bool visible) override;
  bool HasWin32Windows() override { return false; }
  // WM_DELETE_WINDOW to a window that takes it, else _NET_CLOSE_WINDOW to the manager.
  bool PostClose(WindowHandle window) override;

 private:
  struct Connection;
  Connection* Open();
  void Connect();
  std::string displayName_;
  std::unique_ptr<Connection> connection_;
  std::once_flag opened_;
};

}  // namespace qx::linux_platform
