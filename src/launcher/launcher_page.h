#pragma once
// The "预设登录器" page of the engine configuration window, as plain data. Field names are
// the control names without their prefix 引擎_登录器_ (引擎_登录器_皮肤 is 皮肤); a name
// that starts with a digit gets a leading underscore (引擎_登录器_3122 is _3122).
#include <array>
#include <string_view>

#include "tool/page_fields.h"

namespace qx {

// The preset items of both password combos, one per engine, in this order.
inline constexpr std::array<std::string_view, 4> kLauncherPasswords = {"RoadToSky", "KupT7", "Q3R6", "LzzP9"};

inline std::vector<std::string> LauncherPasswordItems() {
  return {kLauncherPasswords.begin(), kLauncherPasswords.end()};
}

struct LauncherPage {
  TextBox 补丁目录, 登录器名, 多开数量, 微端目录, 文件客户端;
  CheckBox 微端开关, TCP列表, 默认分辨率, 新GOM修改图标, 遍历MAP, 修改文件客户端;
  EditCombo 鼠标光标, 启动背景, LOGO, 皮肤, 默认列表, 备用列表, 启动文字;
  EditCombo 登录密码{{}, LauncherPasswordItems()}, 微端密码{{}, LauncherPasswordItems()};
  // 分组框EX16 "GEE系配置器设置"
  CheckBox LF窗口图标, 默认数字单位, 默认背包对比, 企业微端, 关闭所有游戏;
  // 分组框EX15 "GOM配置器选择": the launcher brands, in the order their blocks run
  CheckBox _3122, OK, BOX, MIR2, 宏图, AK, LG;
  TextBox 宏图账号;
};

}  // namespace qx
