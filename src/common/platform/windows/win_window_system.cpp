/*
 * Implements WindowSystem with Win32 calls. WindowHandle and MenuHandle integers are converted to
 * HWND and HMENU through uintptr_t and back again. Messages to other programs' windows go through
 * SendMessageTimeoutW with SMTO_ABORTIFHUNG and a time limit. Window text is read as UTF-16,
 * carried as UTF-8 and measured and returned as GBK bytes. EnumTopWindows collects records through
 * a callback that receives the result vector's address as its LPARAM.
 */
#include "common/platform/windows/win_window_system.h"

#include <windows.h>

#include "common/platform/windows/wide_text.h"
#include "common/text/gbk.h"

namespace qx::windows {
namespace {

// A message to another program's window waits at most this long, so a hung server
// cannot stop the tool.
constexpr UINT kMessageTimeoutMs = 5000;
// A short limit for the WM_NULL ping in IsResponsive.
constexpr UINT kResponsiveTimeoutMs = 128;

HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }
WindowHandle Handle(HWND window) { return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window)); }
HMENU Hmenu(MenuHandle menu) { return reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(menu)); }
MenuHandle Handle(HMENU menu) { return static_cast<MenuHandle>(reinterpret_cast<std::uintptr_t>(menu)); }

std::string ClassNameOf(HWND window) {
  wchar_t name[260];
  const int length = ::GetClassNameW(window, name, 260);
  // GetClassNameW returns the character count without the terminator, and 0 on failure, which
  // gives an empty name.
  return length > 0 ? Utf8(std::wstring_view(name, static_cast<std::size_t>(length))) : std::string();
}

// The window's text through WM_GETTEXT, with the time limit.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  // The length excludes the terminator, so one extra character is allocated for the terminator
  // that WM_GETTEXT writes. A timeout or a failure gives empty text.
  if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             kMessageTimeoutMs, &copied))
    return {};
  // Clamping to the first length drops the terminator and any text that grew between the two
  // messages. For example, length 5 and copied 5 keep 5 characters.
  text.resize(std::min<std::size_t>(copied, length));
  return text;
}

BOOL CALLBACK AddTopWindow(HWND window, LPARAM context) {
  // context is the vector's address passed by EnumTopWindows. Returning TRUE lets the enumeration
  // go on to the next window.
  auto& records = *reinterpret_cast<std::vector<WindowRecord>*>(context);
  DWORD process = 0;
  const DWORD thread = ::GetWindowThreadProcessId(window, &process);
  // Top-level titles come from the window itself: no message to a program that may hang.
  wchar_t title[512];
  const int length = ::GetWindowTextW(window, title, 512);
  records.push_back({Handle(window), process, thread,
                     Utf8(std::wstring_view(title, static_cast<std::size_t>(std::max(length, 0)))),
                     ClassNameOf(window)});
  return TRUE;
}

}  // namespace

std::vector<WindowRecord> WinWindowSystem::EnumTopWindows() {
  std::vector<WindowRecord> records;
  ::EnumWindows(AddTopWindow, reinterpret_cast<LPARAM>(&records));
  return records;
}

bool WinWindowSystem::IsWindowAlive(WindowHandle window) { return window && ::IsWindow(Hwnd(window)); }

bool WinWindowSystem::IsWindowVisible(WindowHandle window) { return window && ::IsWindowVisible(Hwnd(window)); }

WindowHandle WinWindowSystem::ParentOf(WindowHandle window) {
  // A top-level window's parent is the desktop, so for such a window the owner is returned
  // instead. That is 0 when the window has no owner.
  if (const HWND parent = ::GetAncestor(Hwnd(window), GA_PARENT); parent && parent != ::GetDesktopWindow())
    return Handle(parent);
  return Handle(::GetWindow(Hwnd(window), GW_OWNER));
}

WindowHandle WinWindowSystem::FindChildWindow(WindowHandle parent, WindowHandle after,
                                              const std::optional<std::string>& className,
                                              const std::optional<std::string>& title) {
  // An absent class or title is passed as null, meaning any. A present one, even when empty, is
  // passed as text to match.
  const std::wstring wideClass = className ? Wide(*className) : std::wstring();
  const std::wstring wideTitle = title ? Wide(*title) : std::wstring();
  return Handle(::FindWindowExW(Hwnd(parent), Hwnd(after), className ? wideClass.c_str() : nullptr,
                                title ? wideTitle.c_str() : nullptr));
}

// Counts GBK bytes, not characters, so the length agrees with what ReadTextGbk returns. For
// example, two Chinese characters count 4.
std::size_t WinWindowSystem::TextLength(WindowHandle window) { return Utf8ToGbk(Utf8(TextOf(Hwnd(window)))).size(); }

std::string WinWindowSystem::ReadTextGbk(WindowHandle window, std::size_t maxBytes) {
  std::string gbk = Utf8ToGbk(Utf8(TextOf(Hwnd(window))));
  // maxBytes limits the result by bytes after conversion.
  if (gbk.size() > maxBytes) gbk.resize(maxBytes);
  return gbk;
}

bool WinWindowSystem::SetControlText(WindowHandle window, const std::string& text) {
  const std::wstring wide = Wide(text);
  DWORD_PTR result = 0;
  // Success needs both a delivered message and a nonzero reply from WM_SETTEXT.
  return ::SendMessageTimeoutW(Hwnd(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), SMTO_ABORTIFHUNG,
                               kMessageTimeoutMs, &result) &&
         result != 0;
}

std::intptr_t WinWindowSystem::SendWindowMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                                 std::intptr_t lParam) {
  DWORD_PTR result = 0;
  // A timeout or failure returns 0, the same as a message whose reply is 0.
  if (!::SendMessageTimeoutW(Hwnd(window), message, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result))
    return 0;
  return static_cast<std::intptr_t>(result);
}

bool WinWindowSystem::PostWindowMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
  return ::PostMessageW(Hwnd(window), message, wParam, lParam);
}

MenuHandle WinWindowSystem::MenuOf(WindowHandle window) { return Handle(::GetMenu(Hwnd(window))); }

MenuHandle WinWindowSystem::SubMenuOf(MenuHandle menu, int position) {
  return Handle(::GetSubMenu(Hmenu(menu), position));
}

std::int64_t WinWindowSystem::MenuItemId(MenuHandle menu, int position) {
  const UINT id = ::GetMenuItemID(Hmenu(menu), position);
  // GetMenuItemID gives (UINT)-1 for a submenu or an invalid position. It is mapped to -1, so real
  // ids are always non-negative.
  return id == static_cast<UINT>(-1) ? -1 : static_cast<std::int64_t>(id);
}

bool WinWindowSystem::IsResponsive(WindowHandle window) {
  DWORD_PTR result = 0;
  // The cheap checks come first: the window must exist and Windows must not already count it as
  // hung. Only then is a WM_NULL sent, with the short limit.
  return ::IsWindow(Hwnd(window)) && !::IsHungAppWindow(Hwnd(window)) &&
         ::SendMessageTimeoutW(Hwnd(window), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kResponsiveTimeoutMs, &result);
}

bool WinWindowSystem::ShowWindow(WindowHandle window, bool visible) {
  if (!::IsWindow(Hwnd(window))) return false;
  ::ShowWindowAsync(Hwnd(window), visible ? SW_SHOW : SW_HIDE);
  return true;
}

bool WinWindowSystem::PostClose(WindowHandle window) { return ::PostMessageW(Hwnd(window), WM_CLOSE, 0, 0); }

bool BringToFront(WindowHandle window) {
  const HWND hwnd = Hwnd(window);
  if (!::IsWindow(hwnd)) return false;
  // A minimised window is restored before it is brought to the foreground. The result of
  // SetForegroundWindow is ignored.
  if (::IsIconic(hwnd)) ::ShowWindow(hwnd, SW_RESTORE);
  ::SetForegroundWindow(hwnd);
  return true;
}

}  // namespace qx::windows
