#pragma once
// The tool's settings file ToolDir\QX.INI, section "配置": the main window's size
// ("宽度", "高度") and the remembered public address ("本机IP").
#include <string>

namespace qx {

inline constexpr int kMainWindowMinWidth = 200;
inline constexpr int kMainWindowMinHeight = 300;

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

std::string SettingsFile(const std::string& toolDir);

// "宽度" / "高度" as integers (defaults 200 / 300; text that is not a number is 0), each
// raised to the 200 × 300 minimum.
WindowSize ReadMainWindowSize(const std::string& toolDir);
// Writes the size as decimal text; false when QX.INI could not be written.
bool WriteMainWindowSize(const std::string& toolDir, WindowSize size);

// A size read from QX.INI made fit for the screen: at least 200 × 300, at most the
// screen (so a garbage "宽度=99999" cannot open a window larger than the desktop).
WindowSize FitMainWindowSize(WindowSize size, WindowSize screen);

// The main window's home: 80 % of the screen width, 10 % of its height, rounded.
ScreenPoint MainWindowHome(WindowSize screen);

// "本机IP", empty when missing.
std::string ReadLocalIp(const std::string& toolDir);
// Writes localIp to "本机IP" and returns the value read back (what the file now holds);
// localIp itself when the file cannot be written.
std::string SaveLocalIp(const std::string& toolDir, const std::string& localIp);

}  // namespace qx
