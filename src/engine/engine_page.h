#pragma once
// The engine's part of the engine configuration window, as plain data: the server list,
// the chosen server and launcher, the family selector (the selection every page of the
// window acts on), the home page, the "预设配置" page with the port plan, the extension
// tools and the assistant page. Field names are the window's control names without their
// prefix (引擎_配置_区名 is 配置.区名).
#include <array>
#include <string>
#include <vector>

#include "engine/assistant/assistant_page.h"
#include "engine/home_page.h"
#include "tool/page_fields.h"
#include "tool/server_scan.h"

namespace qx {

// The "预设配置" page: the port plan and the switches the writer turns into files.
struct EngineConfigPage {
  TextBox 区名, IP;
  CheckBox 动态IP, 收纳窗口;
  CheckBox 登录网关1, 登录网关2;
  TextBox 登录网关端口1, 登录网关端口2;
  CheckBox 角色网关1, 角色网关2;
  TextBox 角色网关端口1, 角色网关端口2;
  TextBox 游戏网关数量;
  std::array<TextBox, 8> 游戏网关端口, 游戏网关连接;  // gates 1 to 8
  CheckBox 多线程网关;
  TextBox 登录服务器连接端口, 登录服务器通讯端口, 登录服务器WEB端口;
  TextBox 数据库服务器连接端口, 数据库服务器通讯端口;
  TextBox 游戏引擎服务器连接端口, 游戏引擎服务器通讯端口, 游戏引擎服务器WEB端口;
  CheckBox 日志服务器;
  TextBox 日志服务器端口;
  CheckBox 日志服务器_TCP, 日志服务器_UDP;
  CheckBox 手机网关;
  CheckBox 登录密码开关;
  TextBox 登录密码;
  CheckBox 角色限制, 注册限制, 严格账密名, 无限刀;
  CheckBox 数据备份;  // the server console's automatic database backup
  TextBox 端口修改值;
};

// The tabs of 引擎配置选择夹, in order.
enum EngineTab { kHomeTab = 0, kPresetConfigTab = 1, kLauncherTab, kServerListTab, kExtensionTab, kAssistantTab };

// What every page of the window acts on: the server list, the chosen server and launcher,
// the family and the page shown. The engine's and the launcher's pages share one selection
// (a virtual base), so the window that composes them holds it once.
struct EngineSelection {
  EngineSelection() = default;
  EngineSelection(const EngineSelection&) = default;
  EngineSelection(EngineSelection&&) = default;
  // Assigned by copy, never by move: a window's page assigns its one selection once
  // through each of its parts, and the second must not see a moved-from selection.
  EngineSelection& operator=(const EngineSelection&) = default;

  std::vector<ServerListDrive> 目录列表;    // 引擎配置目录列表
  std::string 当前选择目录;                 // 引擎_当前选择目录: ServerRoot, ends in "\"
  std::vector<std::string> 当前登录器列表;  // items of 引擎_当前登录器
  std::string 当前登录器;                   // its text: LauncherDir, ends in "\"
  int 选择夹 = 0;                           // 引擎_选择夹: EngineFamily
  int 配置选择夹 = kHomeTab;                // 引擎配置选择夹
};

// The engine's pages over the selection.
struct EnginePage : virtual EngineSelection {
  HomePage 首页;                        // the "首页" page (引擎_工具条, 引擎_进程列表, …)
  std::vector<std::string> 扩展工具表;  // 引擎_扩展工具表: the tools of the "扩展功能" page
  EngineConfigPage 配置;                // the "预设配置" page (引擎_配置_…)
  AssistantPage 内挂;                   // the "预设内挂" page (引擎_内挂_…)
};

}  // namespace qx
