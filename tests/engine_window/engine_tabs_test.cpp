// What switching the pages of 引擎配置选择夹 runs.
#include "engine_window/engine_tabs.h"

#include <gtest/gtest.h>

#include "engine/engine_family.h"
#include "engine/engine_fixture.h"
#include "engine/server_root.h"

namespace qx {
namespace {

// Titles map to tab indices, a partial title gives -1, and indices outside kEngineTabs have no
// handler.
TEST(EngineTabs, TitlesFindTheirPages) {
  EXPECT_EQ(EngineTabOf("首页"), kHomeTab);
  EXPECT_EQ(EngineTabOf("预设配置"), kPresetConfigTab);
  EXPECT_EQ(EngineTabOf("预设内挂"), kAssistantTab);
  EXPECT_EQ(EngineTabOf("预设"), -1);
  EXPECT_EQ(TabSwitchHandler(-1), nullptr);
  EXPECT_EQ(TabSwitchHandler(static_cast<int>(kEngineTabs.size())), nullptr);
}

TEST(EngineTabs, OnlyThePresetConfigPageReadsTheServerAndTheLauncherPageItsLauncher) {
  test::SampleServer server(kGee);
  EngineWindowPage page;
  test::ScriptedUi ui;
  // Choosing the server root raises its own notices; clearing them leaves only what the tab
  // switches produce.
  SelectServerItem(page, {}, ui, server.root);
  ui.notices.clear();
  const std::string before = server.Read("Config.ini");
  // None of these pages fills 配置, raises a notice or rewrites Config.ini, but the launcher page
  // reads the launcher's defaults.
  for (const int tab : {kHomeTab, kLauncherTab, kServerListTab, kExtensionTab, kAssistantTab}) {
    page.配置选择夹 = tab;
    SwitchEngineTab(page, {}, ui);
    EXPECT_EQ(page.配置.区名.text, "") << tab;
  }
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_EQ(server.Read("Config.ini"), before);
  EXPECT_EQ(page.登录器.登录密码.text, "KupT7") << "the GEE launcher's default, read on its page";
  EXPECT_FALSE(page.登录器.启动文字.enabled);

  // Only the preset page reads the server configuration and runs the path setup, as its completion
  // notice shows.
  page.配置选择夹 = kPresetConfigTab;
  SwitchEngineTab(page, {}, ui);
  EXPECT_EQ(page.配置.区名.text, "QX测试区");
  EXPECT_EQ(ui.notices, std::vector<std::string>{"一键设置路径完成：D:\\Mir\\"});
}

}  // namespace
}  // namespace qx
