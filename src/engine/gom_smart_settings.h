#pragma once
// One-click smart settings for the new GOM family (引擎_新GOM一键智能设置): picture
// verification at login, the anti-cheat plug-in's loading mode, a standard automatic
// pick-up set, and the recommended gate and speed settings that also convert the engine
// to the new speed mode, once.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class UiPort;

// The options beside the button.
struct GomSmartOptions {
  bool 图形验证 = false;  // 引擎_新GOM图形验证
  int 加载反挂 = 0;       // 引擎_新GOM加载反挂: 0 自动, 1 手动, 2 延迟
  bool 自动拾取 = false;  // 引擎_新GOM自动拾取
  bool 推荐设置 = false;  // 引擎_新GOM推荐设置
};

// Items of 引擎_新GOM加载反挂, by index.
inline constexpr std::string_view kPlugLoadModes[] = {"自动加载反挂", "手动加载反挂", "延迟加载反挂"};

enum class GomSmartOutcome {
  kNotRun,          // no ServerRoot, or not family "新GOM"
  kDone,            // every chosen option written
  kAlreadyNewMode,  // recommended settings stopped before the conversion: already converted
};

struct GomSmartResult {
  GomSmartOutcome outcome = GomSmartOutcome::kNotRun;
  std::vector<std::string> failed;  // files that could not be written, below ServerRoot
};

// The old-mode frame times as moved into the new mode's items: negative times become
// "0", a spell time below 400 becomes "400", an item speed of exactly "50" becomes "30";
// anything else stays exactly as read.
struct FrameTimes {
  std::string move, attack, spell, item;
};
FrameTimes CorrectedFrameTimes(FrameTimes read);

// The button. Shows "已经是新GOM速度模式" when the recommended settings find the engine
// already converted (the writes before that check stay), and the names of the files that
// could not be written when there are any; nothing else.
GomSmartResult NewGomSmartSettings(const std::string& serverRoot, int family, const GomSmartOptions& options,
                                   UiPort& ui);

// Tips of the options.
inline constexpr std::string_view kRecommendedTip =
    "设置网关过滤限制防止掉线\r\n转换速度模式为新GOM模式（如果是老GOM模式的话）\r\n自动设置负值速度为0，魔法间隔自动最"
    "低400\r\n"
    "自动设置不卡，及其他特殊设置\r\n此建议设置来自反挂客服，如有问题自行解决";
inline constexpr std::string_view kCaptchaTip = "登录时的图形验证，勾选开启，不勾关闭";
inline constexpr std::string_view kAutoPickupTip = "勾选默认写入一套自动拾取的设置，急速拾取";

}  // namespace qx
