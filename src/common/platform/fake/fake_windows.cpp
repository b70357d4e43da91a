/*
 * Keeps windows in a vector whose order is the z-order and menus in a map by handle. Each lookup
 * goes through Find by handle. EnumTopWindows first adds the windows scheduled by AddLater for
 * that count. Messages sent or posted to a live window are logged and then handed to onMessage, so
 * a test can script replies.
 */
#include "common/platform/fake/fake_windows.h"

#include <algorithm>

#include "common/text/gbk.h"

namespace qx::test {

constexpr std::uint32_t kCloseMessage = 0x0010;

WindowHandle FakeWindows::Add(Window window) {
  // Window and menu handles share one counter in steps of 0x10, so generated handles never repeat:
  // the first is 0x10020, the next 0x10030.
  if (window.handle == 0) window.handle = next_ += 0x10;
  windows_.push_back(std::move(window));
  return windows_.back().handle;
}

MenuHandle FakeWindows::AddMenu(std::vector<MenuItem> items) {
  const MenuHandle handle = next_ += 0x10;
  menus_[handle] = std::move(items);
  return handle;
}

void FakeWindows::Destroy(WindowHandle window) {
  std::erase_if(windows_, [window](const Window& w) { return w.handle == window; });
}

FakeWindows::Window* FakeWindows::Find(WindowHandle window) {
  const auto it = std::find_if(windows_.begin(), windows_.end(), [window](const Window& w) {
    return w.handle == window;
  });
  return it == windows_.end() ? nullptr : &*it;
}

std::vector<WindowRecord> FakeWindows::EnumTopWindows() {
  ++enumerations;
  // later_ is sorted by enumeration, so the loop adds every window due at this count or earlier
  // and stops at the first one still to come; each is added after the existing windows, so it lies
  // below them.
  for (auto it = later_.begin(); it != later_.end() && it->first <= enumerations;) {
    Add(it->second);
    it = later_.erase(it);
  }
  std::vector<WindowRecord> records;
  // Child controls (parent set) are never listed here.
  for (const Window& w : windows_)
    if (w.parent == 0) records.push_back({w.handle, w.processId, w.threadId, w.title, w.className});
  return records;
}

WindowHandle FakeWindows::ParentOf(WindowHandle window) {
  const Window* w = Find(window);
  // A child answers its parent, a top-level window its owner, and an unknown handle 0.
  return !w ? 0 : w->parent ? w->parent : w->owner;
}

WindowHandle FakeWindows::FindChildWindow(WindowHandle parent, WindowHandle after,
                                          const std::optional<std::string>& className,
                                          const std::optional<std::string>& title) {
  // With after 0 the search starts at the first child; otherwise it starts just past the child
  // whose handle is after, and finds nothing if that child is missing.
  bool started = after == 0;
  for (const Window& w : windows_) {
    // Parent 0 matches nothing, so top-level windows are never returned.
    if (w.parent != parent || parent == 0) continue;
    if (!started) {
      started = w.handle == after;
      continue;
    }
    if ((!className || w.className == *className) && (!title || w.title == *title)) return w.handle;
  }
  return 0;
}

std::size_t FakeWindows::TextLength(WindowHandle window) {
  const Window* w = Find(window);
  // Counts the bytes of the title after Utf8ToGbk, the same text ReadTextGbk cuts, so the length
  // and the read agree.
  return w ? Utf8ToGbk(w->title).size() : 0;
}

std::string FakeWindows::ReadTextGbk(WindowHandle window, std::size_t maxBytes) {
  const Window* w = Find(window);
  if (!w) return {};
  // The cut is made in bytes and may split a multi-byte character; largestTextRead keeps the
  // biggest read so a test can check the limit a caller passed.
  std::string text = Utf8ToGbk(w->title).substr(0, maxBytes);
  largestTextRead = std::max(largestTextRead, text.size());
  return text;
}

bool FakeWindows::SetControlText(WindowHandle window, const std::string& text) {
  Window* w = Find(window);
  // A read-only control keeps its title and reports failure.
  if (!w || !w->takesText) return false;
  w->title = text;
  return true;
}

std::intptr_t FakeWindows::SendWindowMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                             std::intptr_t lParam) {
  // A message to a missing window is neither logged nor passed to the hook.
  if (!Find(window)) return 0;
  messages.push_back({window, message, wParam, lParam, false});
  if (onMessage) onMessage(Message(messages.back()));  // a copy: the hook may add messages
  return sendResult;
}

bool FakeWindows::PostWindowMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam) {
  if (!Find(window)) return false;
  messages.push_back({window, message, wParam, lParam, true});
  if (onMessage) onMessage(Message(messages.back()));  // a copy: the hook may add messages
  return true;
}

MenuHandle FakeWindows::MenuOf(WindowHandle window) {
  const Window* w = Find(window);
  return w ? w->menu : 0;
}

const FakeWindows::MenuItem* FakeWindows::Item(MenuHandle menu, int position) const {
  const auto it = menus_.find(menu);
  // A missing menu or a position outside its items gives null, so SubMenuOf answers 0 and
  // MenuItemId answers -1.
  if (it == menus_.end() || position < 0 || static_cast<std::size_t>(position) >= it->second.size()) return nullptr;
  return &it->second[static_cast<std::size_t>(position)];
}

MenuHandle FakeWindows::SubMenuOf(MenuHandle menu, int position) {
  const MenuItem* item = Item(menu, position);
  return item ? item->subMenu : 0;
}

std::int64_t FakeWindows::MenuItemId(MenuHandle menu, int position) {
  const MenuItem* item = Item(menu, position);
  return item ? item->id : -1;
}

bool FakeWindows::IsResponsive(WindowHandle window) {
  const Window* w = Find(window);
  return w && w->responsive;
}

bool FakeWindows::ShowWindow(WindowHandle window, bool visible) {
  Window* w = Find(window);
  if (w) w->visible = visible;
  return w != nullptr;
}

// Goes through PostWindowMessage, so a close is logged as posted and reaches onMessage, which can
// Destroy the window.
bool FakeWindows::PostClose(WindowHandle window) { return PostWindowMessage(window, kCloseMessage, 0, 0); }

}  // namespace qx::test
