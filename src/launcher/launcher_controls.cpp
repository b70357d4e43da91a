/*
 * Maps each control of the 预设登录器 page to its field on a LauncherPage under a name made of
 * kLauncherPrefix and a suffix, so the UI can bind controls by name. It also holds the
 * client-count clamp from 1 to 8 and the one family-dependent enabling rule.
 */
#include "launcher/launcher_controls.h"

#include "common/ui/number_text.h"
#include "engine/engine_family.h"

namespace qx {
namespace {

// For example, Name("LOGO") gives 引擎_登录器_LOGO.
std::string Name(const char* suffix) { return std::string(kLauncherPrefix) + suffix; }

}  // namespace

std::vector<LauncherControl> LauncherPageControls(LauncherPage& page) {
  // Each entry fills exactly one of box, check or combo by position and leaves the others null;
  // the pointers refer into page, so the list is valid only while page lives.
  return {
      {Name("补丁目录"), &page.补丁目录},
      {Name("登录器名"), &page.登录器名},
      {Name("多开数量"), &page.多开数量},
      {Name("微端开关"), nullptr, &page.微端开关},
      {Name("微端目录"), &page.微端目录},
      {Name("登录密码"), nullptr, nullptr, &page.登录密码},
      {Name("微端密码"), nullptr, nullptr, &page.微端密码},
      {Name("默认列表"), nullptr, nullptr, &page.默认列表},
      {Name("备用列表"), nullptr, nullptr, &page.备用列表},
      {Name("TCP列表"), nullptr, &page.TCP列表},
      {Name("启动文字"), nullptr, nullptr, &page.启动文字},
      {Name("启动背景"), nullptr, nullptr, &page.启动背景},
      {Name("LOGO"), nullptr, nullptr, &page.LOGO},
      {Name("皮肤"), nullptr, nullptr, &page.皮肤},
      {Name("鼠标光标"), nullptr, nullptr, &page.鼠标光标},
      {Name("默认分辨率"), nullptr, &page.默认分辨率},
      {Name("新GOM修改图标"), nullptr, &page.新GOM修改图标},
      {Name("遍历MAP"), nullptr, &page.遍历MAP},
      {Name("修改文件客户端"), nullptr, &page.修改文件客户端},
      {Name("文件客户端"), &page.文件客户端},
      {Name("LF窗口图标"), nullptr, &page.LF窗口图标},
      {Name("默认数字单位"), nullptr, &page.默认数字单位},
      {Name("默认背包对比"), nullptr, &page.默认背包对比},
      {Name("企业微端"), nullptr, &page.企业微端},
      {Name("关闭所有游戏"), nullptr, &page.关闭所有游戏},
      {Name("3122"), nullptr, &page._3122},
      {Name("OK"), nullptr, &page.OK},
      {Name("BOX"), nullptr, &page.BOX},
      {Name("MIR2"), nullptr, &page.MIR2},
      {Name("宏图"), nullptr, &page.宏图},
      {Name("AK"), nullptr, &page.AK},
      {Name("LG"), nullptr, &page.LG},
      {Name("宏图账号"), &page.宏图账号},
  };
}

// With bounds 1 and 8, "12" gives "8", "0" gives "1" and "5" gives nullopt.
std::optional<std::string> ClampedClientCount(std::string_view text) { return ClampedNumberText(text, 1, 8); }

// Only 启动文字 depends on the family: it is disabled for kGee and enabled for every other value.
void ApplyLauncherEnabling(LauncherPage& page, int family) { page.启动文字.enabled = family != kGee; }

}  // namespace qx
