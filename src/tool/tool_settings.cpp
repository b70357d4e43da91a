/*
 * Reads and writes the tool's QX.INI settings in the section 配置, and works out how large the main
 * window is and where it opens. A size read from the file is first raised to the minimum;
 * FitMainWindowSize then limits it by the screen.
 */
#include "tool/tool_settings.h"

#include <algorithm>
#include <cmath>

#include "common/profile/profile_file.h"
#include "common/ui/number_text.h"
#include "tool/tool_values.h"

namespace qx {
namespace {

constexpr const char* kSection = "配置";
constexpr const char* kWidthKey = "宽度";
constexpr const char* kHeightKey = "高度";
constexpr const char* kLocalIpKey = "本机IP";

}  // namespace

std::string SettingsFile(const std::string& toolDir) { return ToolFile(toolDir, "QX.INI"); }

WindowSize ReadMainWindowSize(const std::string& toolDir) {
  const std::string file = SettingsFile(toolDir);
  // The defaults apply only when the key is missing. A value such as "abc" reads as 0 and is then
  // raised to 200.
  const int width = ParseLeadingInt(ReadItem(file, kSection, kWidthKey, "200"));
  const int height = ParseLeadingInt(ReadItem(file, kSection, kHeightKey, "300"));
  // For example, 宽度=150 and 高度=400 give a size of 200 × 400.
  return {std::max(width, kMainWindowMinWidth), std::max(height, kMainWindowMinHeight)};
}

bool WriteMainWindowSize(const std::string& toolDir, WindowSize size) {
  return WriteItems(SettingsFile(toolDir), {{kSection, kWidthKey, std::to_string(size.width)},
                                            {kSection, kHeightKey, std::to_string(size.height)}});
}

WindowSize FitMainWindowSize(WindowSize size, WindowSize screen) {
  const auto fit = [](int value, int minimum, int limit) {
    // A limit of 0 or less leaves the value unlimited. The minimum is applied last, so 99999 on a
    // 1920-wide screen gives 1920, while a 150-wide screen still gets 200.
    return std::max(minimum, limit > 0 ? std::min(value, limit) : value);
  };
  return {fit(size.width, kMainWindowMinWidth, screen.width), fit(size.height, kMainWindowMinHeight, screen.height)};
}

ScreenPoint MainWindowHome(WindowSize screen) {
  // For example, a 1920 × 1080 screen gives the point (1536, 108).
  return {static_cast<int>(std::lround(screen.width / 10.0 * 8)), static_cast<int>(std::lround(screen.height / 10.0))};
}

std::string ReadLocalIp(const std::string& toolDir) { return ReadItem(SettingsFile(toolDir), kSection, kLocalIpKey); }

std::string SaveLocalIp(const std::string& toolDir, const std::string& localIp) {
  const std::string file = SettingsFile(toolDir);
  // An unwritable file keeps the address of this run rather than reading back a stale one.
  if (!WriteItem(file, kSection, kLocalIpKey, localIp)) return localIp;
  // Returns what the file now holds, which is also what later ReadLocalIp calls will return.
  return ReadItem(file, kSection, kLocalIpKey);
}

}  // namespace qx
