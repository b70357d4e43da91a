#pragma once
// A scripted window system for tests: top-level windows and child controls with class,
// title, owner process and text; menus; and a log of every message sent or posted.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/platform/window_system.h"

namespace qx::test {

class FakeWindows : public WindowSystem {
 public:
  struct Window {
    WindowHandle handle = 0;
    WindowHandle parent = 0;  // 0: a top-level window
    WindowHandle owner = 0;   // the owner of a top-level window (a dialog's main window)
    ProcessId processId = 0;
    std::uint32_t threadId = 0;
    std::string title;        // UTF-8; also the control's text
    std::string className;
    MenuHandle menu = 0;
    bool visible = true;
    bool responsive = true;
    bool takesText = true;  // false: SetControlText refuses, as a read-only edit does
  };
  struct MenuItem {
    std::int64_t id = -1;  // -1: a pop-up entry
    MenuHandle subMenu = 0;
  };
  struct Message {
    WindowHandle window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool posted;
  };

  // Adds a window (top-level windows in z-order: first added is on top) and returns it.
  WindowHandle Add(Window window);
  MenuHandle AddMenu(std::vector<MenuItem> items);
  void Destroy(WindowHandle window);
  Window* Find(WindowHandle window);
  // Windows that appear only from the given enumeration on (1 = the first call).
  void AddLater(int enumeration, Window window) { later_.emplace(enumeration, std::move(window)); }

  bool HasWin32Windows() override { return win32Windows; }
  std::vector<WindowRecord> EnumTopWindows() override;
  bool IsWindowAlive(WindowHandle window) override { return Find(window) != nullptr; }
  bool IsWindowVisible(WindowHandle window) override {
    const Window* w = Find(window);
    return w && w->visible;
  }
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

  bool win32Windows = true;       // what HasWin32Windows answers
  std::vector<Message> messages;  // in the order they arrived
  // Called for every message sent or posted, after it is recorded: how a scripted program
  // reacts (a close destroys the dialog, a menu command writes to a log, ...).
  std::function<void(const Message&)> onMessage;
  std::intptr_t sendResult = 0;   // what every sent message answers
  int enumerations = 0;
  std::size_t largestTextRead = 0;  // the most bytes one ReadTextGbk moved

 private:
  const MenuItem* Item(MenuHandle menu, int position) const;
  std::vector<Window> windows_;
  std::map<MenuHandle, std::vector<MenuItem>> menus_;
  std::multimap<int, Window> later_;
  std::uint32_t next_ = 0x10010;
};

}  // namespace qx::test
