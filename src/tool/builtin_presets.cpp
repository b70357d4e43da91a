/*
 * Builds the text of the two built-in presets and returns it as GBK bytes. The engine preset is
 * put together line by line, and its ports are handed out in sequence as the lines are added. The
 * launcher preset is a fixed table of lines. Both texts are written as UTF-8 and converted to GBK
 * only at the very end.
 */
#include "tool/builtin_presets.h"

#include <string_view>

#include "common/text/gbk.h"

namespace qx {
namespace {

// Ports of the built-in engine preset: consecutive from 7000 in file order.
constexpr int kFirstPort = 7000;

std::string Line(std::string_view key, std::string_view value) { return std::string(key) + "=" + std::string(value); }

}  // namespace

std::string BuiltInEnginePreset() {
  int port = kFirstPort;
  // next hands out 7000, 7001, … in call order, so moving or adding a port line shifts every port
  // after it. The 29 port lines take 7000 to 7028; for example, 游戏网关端口1 to 8 get 7004 to 7011.
  const auto next = [&port] { return std::to_string(port++); };
  std::string text = "[引擎配置]";
  // add puts CR LF before each line, not after it, so the text ends without a line break, unlike
  // the launcher preset.
  const auto add = [&text](const std::string& line) { text += "\r\n" + line; };

  add(Line("登录网关端口1", next()));
  add(Line("登录网关端口2", next()));
  add(Line("登录网关1", "真"));
  add(Line("登录网关2", "假"));
  add(Line("角色网关端口1", next()));
  add(Line("角色网关端口2", next()));
  add(Line("角色网关1", "真"));
  add(Line("角色网关2", "假"));
  for (int i = 1; i <= 8; ++i) add(Line("游戏网关端口" + std::to_string(i), next()));
  for (int i = 1; i <= 8; ++i) add(Line("游戏网关连接" + std::to_string(i), next()));
  for (std::string_view key :
       {"登录服务器连接端口", "登录服务器通讯端口", "登录服务器WEB端口", "数据库服务器连接端口", "数据库服务器通讯端口",
        "游戏引擎服务器连接端口", "游戏引擎服务器通讯端口", "游戏引擎服务器WEB端口", "日志服务器端口"})
    add(Line(key, next()));
  add(Line("日志服务器", "假"));
  add(Line("多线程网关", "假"));
  add(Line("游戏网关数量", "1"));
  add(Line("登录密码开关", "假"));
  add(Line("登录密码", ""));
  add(Line("数据备份开关", "假"));
  add(Line("收纳窗口", "真"));
  add(Line("角色限制", "假"));
  add(Line("注册限制", "假"));
  add(Line("严格账密名", "假"));
  add(Line("手机网关", "假"));
  return Utf8ToGbk(text);
}

std::string BuiltInLauncherPreset() {
  static constexpr std::string_view kLines[] = {
      "[登录器配置]",
      "启动文字=正在载入",
      "默认列表=http://IP:端口/列表.txt",
      "备用列表=http://IP:端口/列表.txt",
      "微端模式=真",
      "TCP列表=假",
      "默认分辨率=真",
      "修改客户端=真",
      "客户端路径=D:\\16周年",
      "遍历MAP=真",
      "宏图=",
      "关闭所有游戏=真",
      "默认背包对比=真",
      "多开数量=3",
      "默认数字单位=真",
  };
  // Every line, the header included, gets CR LF after it, so this text does end in a line break.
  std::string text;
  for (std::string_view line : kLines) {
    text += line;
    text += "\r\n";
  }
  return Utf8ToGbk(text);
}

}  // namespace qx
