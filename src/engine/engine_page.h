#pragma once
// What the engine configuration window shows, as plain data: the server list, the chosen
// server, the family selector, the "预设配置" page with the port plan and the launcher page.
// Field names are the window's control names without their prefix (引擎_配置_区名 is
// 配置.区名, 引擎_登录器_皮肤 is 登录器.皮肤).
#include <array>
#include <string>
#include <vector>

#include "engine/assistant/assistant_page.h"
#include "engine/home_page.h"
#include "tool/page_fields.h"
#include "launcher/launcher_page.h"
#include "launcher/server_list/server_list_page.h"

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

// One server folder of the server list.
struct ServerListItem {
  std::string folder;  // "D:\Mir\"
  bool running = false;
  Argb colour() const { return running ? kRunningColour : kTakenColour; }
};

// One drive of the server list: the header "盘符：" + drive and its server folders.
struct ServerListDrive {
  std::string drive;  // "D:"
  std::vector<ServerListItem> servers;
  std::string Title() const { return "盘符：" + drive; }
};

// The tabs of 引擎配置选择夹, in order.
enum EngineTab { kHomeTab = 0, kPresetConfigTab = 1, kLauncherTab, kServerListTab, kExtensionTab, kAssistantTab };

// The whole window.
struct EnginePage {
  std::vector<ServerListDrive> 目录列表;    // 引擎配置目录列表
  std::string 当前选择目录;                 // 引擎_当前选择目录: ServerRoot, ends in "\"
  std::vector<std::string> 当前登录器列表;  // items of 引擎_当前登录器
  std::string 当前登录器;                   // its text: LauncherDir, ends in "\"
  int 选择夹 = 0;                           // 引擎_选择夹: EngineFamily
  int 配置选择夹 = kHomeTab;                // 引擎配置选择夹
  HomePage 首页;                            // the "首页" page (引擎_工具条, 引擎_进程列表, …)
  std::vector<std::string> 扩展工具表;      // 引擎_扩展工具表: the tools of the "扩展功能" page
  EngineConfigPage 配置;                    // the "预设配置" page (引擎_配置_…)
  LauncherPage 登录器;                      // the "预设登录器" page (引擎_登录器_…)
  ServerListPage 列表;                      // the "生成列表" page (引擎_列表_…)
  AssistantPage 内挂;                       // the "预设内挂" page (引擎_内挂_…)
};

}  // namespace qx
