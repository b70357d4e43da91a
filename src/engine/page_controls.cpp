/*
 * Maps the 预设配置 page's fields to control names built from kConfigPrefix. ConfigPageControls gives
 * every text box and check in page order, each entry setting exactly one of box or check.
 * PortBoxes gives the port text boxes in their own fixed order. ApplyFamilyEnabling toggles the
 * controls that depend on the family. The returned pointers point into page, so they stay valid
 * only while page lives and its vectors are not resized.
 */
#include "engine/page_controls.h"

#include "engine/engine_family.h"

namespace qx {
namespace {

std::string Name(const char* suffix) { return std::string(kConfigPrefix) + suffix; }
// Numbers from 1: index 0 of 游戏网关端口 becomes 引擎_配置_游戏网关端口1.
std::string Numbered(const char* suffix, std::size_t index) { return Name(suffix) + std::to_string(index + 1); }

}  // namespace

std::vector<PageControl> ConfigPageControls(EngineConfigPage& page) {
  std::vector<PageControl> controls = {
      {Name("区名"), &page.区名},
      {Name("IP"), &page.IP},
      {Name("动态IP"), nullptr, &page.动态IP},
      {Name("收纳窗口"), nullptr, &page.收纳窗口},
      {Name("登录网关1"), nullptr, &page.登录网关1},
      {Name("登录网关2"), nullptr, &page.登录网关2},
      {Name("登录网关端口1"), &page.登录网关端口1},
      {Name("登录网关端口2"), &page.登录网关端口2},
      {Name("角色网关1"), nullptr, &page.角色网关1},
      {Name("角色网关2"), nullptr, &page.角色网关2},
      {Name("角色网关端口1"), &page.角色网关端口1},
      {Name("角色网关端口2"), &page.角色网关端口2},
      {Name("游戏网关数量"), &page.游戏网关数量},
  };
  // The gate rows sit after 游戏网关数量 and before the rest, one control per element, so their count
  // follows the page's vectors.
  for (std::size_t i = 0; i < page.游戏网关端口.size(); ++i)
    controls.push_back({Numbered("游戏网关端口", i), &page.游戏网关端口[i]});
  for (std::size_t i = 0; i < page.游戏网关连接.size(); ++i)
    controls.push_back({Numbered("游戏网关连接", i), &page.游戏网关连接[i]});
  const std::vector<PageControl> rest = {
      {Name("多线程网关"), nullptr, &page.多线程网关},
      {Name("登录服务器连接端口"), &page.登录服务器连接端口},
      {Name("登录服务器通讯端口"), &page.登录服务器通讯端口},
      {Name("登录服务器WEB端口"), &page.登录服务器WEB端口},
      {Name("数据库服务器连接端口"), &page.数据库服务器连接端口},
      {Name("数据库服务器通讯端口"), &page.数据库服务器通讯端口},
      {Name("游戏引擎服务器连接端口"), &page.游戏引擎服务器连接端口},
      {Name("游戏引擎服务器通讯端口"), &page.游戏引擎服务器通讯端口},
      {Name("游戏引擎服务器WEB端口"), &page.游戏引擎服务器WEB端口},
      {Name("日志服务器"), nullptr, &page.日志服务器},
      {Name("日志服务器端口"), &page.日志服务器端口},
      {Name("日志服务器_TCP"), nullptr, &page.日志服务器_TCP},
      {Name("日志服务器_UDP"), nullptr, &page.日志服务器_UDP},
      {Name("手机网关"), nullptr, &page.手机网关},
      {Name("登录密码开关"), nullptr, &page.登录密码开关},
      {Name("登录密码"), &page.登录密码},
      {Name("角色限制"), nullptr, &page.角色限制},
      {Name("注册限制"), nullptr, &page.注册限制},
      {Name("严格账密名"), nullptr, &page.严格账密名},
      {Name("无限刀"), nullptr, &page.无限刀},
      {Name("数据备份"), nullptr, &page.数据备份},
      {Name("端口修改值"), &page.端口修改值},
  };
  controls.insert(controls.end(), rest.begin(), rest.end());
  return controls;
}

std::array<PortBox, kPortBoxCount> PortBoxes(EngineConfigPage& page) {
  std::array<PortBox, kPortBoxCount> boxes{{
      {Name("登录网关端口1"), &page.登录网关端口1},
      {Name("登录网关端口2"), &page.登录网关端口2},
      {Name("角色网关端口1"), &page.角色网关端口1},
      {Name("角色网关端口2"), &page.角色网关端口2},
  }};
  // Slots 0 to 3 hold the login and role gate ports. Thirteen of the 29 slots go to named ports,
  // so the game gate port and connection vectors must hold 16 elements together; fewer leave
  // trailing slots with an empty name and a null box.
  std::size_t next = 4;
  for (std::size_t i = 0; i < page.游戏网关端口.size(); ++i)
    boxes[next++] = {Numbered("游戏网关端口", i), &page.游戏网关端口[i]};
  boxes[next++] = {Name("登录服务器连接端口"), &page.登录服务器连接端口};
  boxes[next++] = {Name("登录服务器通讯端口"), &page.登录服务器通讯端口};
  boxes[next++] = {Name("数据库服务器连接端口"), &page.数据库服务器连接端口};
  boxes[next++] = {Name("数据库服务器通讯端口"), &page.数据库服务器通讯端口};
  boxes[next++] = {Name("游戏引擎服务器连接端口"), &page.游戏引擎服务器连接端口};
  boxes[next++] = {Name("游戏引擎服务器通讯端口"), &page.游戏引擎服务器通讯端口};
  boxes[next++] = {Name("日志服务器端口"), &page.日志服务器端口};
  for (std::size_t i = 0; i < page.游戏网关连接.size(); ++i)
    boxes[next++] = {Numbered("游戏网关连接", i), &page.游戏网关连接[i]};
  boxes[next++] = {Name("登录服务器WEB端口"), &page.登录服务器WEB端口};
  boxes[next++] = {Name("游戏引擎服务器WEB端口"), &page.游戏引擎服务器WEB端口};
  return boxes;
}

void ApplyFamilyEnabling(EngineConfigPage& page, int family) {
  // Each control is set both ways, so switching family also undoes what the previous family
  // enabled; families other than these two get all of them disabled.
  const bool gee = family == kGee, newGom = family == kNewGom;
  page.登录网关2.enabled = gee;
  page.登录网关端口2.enabled = gee;
  for (TextBox& box : page.游戏网关连接) box.enabled = gee;
  page.多线程网关.enabled = gee;
  page.日志服务器_TCP.enabled = gee;
  page.日志服务器_UDP.enabled = gee;
  page.登录服务器WEB端口.enabled = newGom;
  page.游戏引擎服务器WEB端口.enabled = newGom;
}

}  // namespace qx
