#pragma once
// One-click speed limit (引擎_一键智能封速, family "GEE系"): the game gate's three interval
// tables built from the engine's frame times and the threshold box 引擎_封速阈值, the
// engine's own speed checks switched off and the gate's switched on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/profile/profile_file.h"

namespace qx {

class UiPort;

inline constexpr int kSlowestSpeed = -999;
inline constexpr int kFastestSpeed = 999;

// The shortest time allowed between two actions at action speed i: base + threshold -
// decrement * speed, at least 1.
std::int64_t IntervalFor(int base, int decrement, int threshold, int speed);

// Section Intervals with "Speed-999" to "Speed999", in that order.
std::vector<ProfileItem> IntervalTable(int base, int decrement, int threshold);

// The gate's whole Config.ini with every "Enabled=1" (letter case ignored, matched by
// character in GBK or UTF-8 text) replaced by "Enabled=0"; all other bytes kept.
std::string SwitchOffGateChecks(std::string_view configBytes);

struct SpeedLimitResult {
  bool ran = false;
  std::vector<std::string> tables;  // the interval tables written, below ServerRoot
  std::vector<std::string> failed;  // files that could not be written, below ServerRoot
};

// The button. Runs only with a ServerRoot, family "GEE系" and an existing
// Mir200\!Setup.txt; the threshold text counts as 0 when it is not a number. Each table
// is written in one pass. Shows "完成" when it ran and every file was written, else the
// names of the files that were not.
SpeedLimitResult OneClickSpeedLimit(const std::string& serverRoot, int family, std::string_view threshold, UiPort& ui);

// Tip of 引擎_一键智能封速.
inline constexpr std::string_view kSpeedLimitTip =
    "-50严格-100宽松不要填0 考虑延迟和网络\r\n开区前配置 "
    "如果已开请重新加载配置\r\n如果卡顿，掉线严重，请把阈值拉高点\r\n"
    "默认智能设置 一键后可以手动去网关修改";

}  // namespace qx
