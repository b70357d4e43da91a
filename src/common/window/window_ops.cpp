/*
 * Implements the window operations over the WindowSystem, ProcessModulePath and the clock:
 * FindTopWindow takes a live handle or the first matching title, WaitForWindow repeats a scan of
 * the top-level windows against a WindowQuery until the timeout with a caller-chosen pause between
 * passes, and the text readers turn a control's GBK text into UTF-8, GetControlText cutting long
 * text at a whole character.
 */
#include "common/window/window_ops.h"

#include <charconv>

#include "common/process/process_ops.h"
#include "common/process/running_processes.h"
#include "common/text/gbk.h"
#include "common/ui/ui_port.h"
#include "common/window/timing.h"

namespace qx {
namespace {

constexpr std::size_t kControlTextLimit = 50000;
constexpr std::int64_t kEndlessWaitMs = 10000000;
constexpr std::int64_t kWaitPassMs = 100;
constexpr std::uint32_t kCommandMessage = 0x0111;

// Only a whole decimal number from 1 to UINT32_MAX counts: "123" is a handle, while "", "0", "12a"
// and "-5" give nullopt.
std::optional<WindowHandle> AsHandle(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0 || value > UINT32_MAX)
    return std::nullopt;
  return static_cast<WindowHandle>(value);
}

bool Qualifies(Platform& platform, const WindowRecord& record, const WindowQuery& query) {
  const std::string path = ProcessModulePath(platform.processes, platform.machine, record.processId);
  // An empty pathPart skips the path test; the module path is looked up either way.
  if (CountOccurrences(path, query.pathPart, false) == 0 && !query.pathPart.empty()) return false;
  if (query.owner && platform.windows.ParentOf(record.handle) != *query.owner) return false;
  if (query.title && record.title != *query.title) return false;
  if (query.className && record.className != *query.className) return false;
  return true;
}

// GBK text without a last lead byte whose second byte was cut off.
std::string_view WholeCharacters(std::string_view gbk) {
  // Walks whole characters, a byte 0x81–0xFE taking two; e.g. "ab" plus a lone 0xC4 stops at end 2
  // and returns "ab".
  std::size_t end = 0;
  while (end < gbk.size()) {
    const auto byte = static_cast<unsigned char>(gbk[end]);
    const std::size_t length = byte >= 0x81 && byte <= 0xFE ? 2 : 1;
    if (end + length > gbk.size()) break;
    end += length;
  }
  return gbk.substr(0, end);
}

// Scans every kWaitPassMs until a window qualifies; pause says whether to go on.
template <typename Pause>
std::int64_t ScanForWindow(Platform& platform, const WindowQuery& query, Pause pause) {
  const std::int64_t timeout = query.timeoutMs >= 1 ? query.timeoutMs : kEndlessWaitMs;
  const std::int64_t start = platform.clock.NowMs();
  // The first pass scans before any pause, so a window already present is found at once; when
  // pause returns false the loop ends with -1.
  while (platform.clock.NowMs() - start < timeout) {
    for (const WindowRecord& record : platform.windows.EnumTopWindows())
      if (Qualifies(platform, record, query)) return record.handle;
    if (!pause()) break;
  }
  return -1;
}

}  // namespace

WindowHandle FindTopWindow(WindowSystem& windows, UiPort& ui, std::string_view text) {
  // A text that parses as a live handle wins over any title match.
  if (const auto handle = AsHandle(text); handle && windows.IsWindowAlive(*handle)) return *handle;
  for (const WindowRecord& record : windows.EnumTopWindows()) {
    // An empty text is found at position 0 of any title, so it returns the first window.
    if (record.title.find(text) != std::string::npos) return record.handle;
    ui.ProcessEvents();
  }
  return 0;
}

std::int64_t WaitForWindow(Platform& platform, UiPort& ui, const WindowQuery& query) {
  return ScanForWindow(platform, query, [&] {
    PauseResponsive(ui, platform.clock, kWaitPassMs);
    return true;
  });
}

std::int64_t WaitForWindow(Platform& platform, const StopToken& stop, const WindowQuery& query) {
  return ScanForWindow(platform, query, [&] { return stop.Pause(platform.clock, kWaitPassMs); });
}

std::string GetControlText(WindowSystem& windows, WindowHandle window) {
  const std::size_t length = windows.TextLength(window);
  // Up to 49,999 bytes are read whole; e.g. length 60,000 reads 50,000 bytes and reports N =
  // 60,001 - 50,000 = 10,001.
  if (length + 1 <= kControlTextLimit) return GbkToUtf8(windows.ReadTextGbk(window, length));
  const std::string head = windows.ReadTextGbk(window, kControlTextLimit);
  return GbkToUtf8(WholeCharacters(head)) + "...后面略掉" + std::to_string(length + 1 - kControlTextLimit) + "个字符...";
}

std::string WholeControlText(WindowSystem& windows, WindowHandle window) {
  return GbkToUtf8(windows.ReadTextGbk(window, windows.TextLength(window)));
}

bool ClickMenuItem(WindowSystem& windows, WindowHandle window, MenuHandle menu, int position) {
  const std::int64_t id = windows.MenuItemId(menu, position);
  if (id < 0) return false;
  // The item's identifier is the message's first parameter; the result is whether the post
  // succeeded.
  return windows.PostWindowMessage(window, kCommandMessage, static_cast<std::uintptr_t>(id), 0);
}

}  // namespace qx
