/*
 * Tests how the home tool bar is built for each engine family and how a click on one of its items
 * is routed. RebuildToolBar must give the same items as ToolBarItems for each family, and
 * ToolBarTip must give a text for each item. For the GEE family, the files in the tool folder
 * decide which LF packages are listed and which one is selected. ToolBarClicked is driven with
 * each mix of a chosen server root and a launcher folder. Each case records the tab shown
 * afterwards, the notices raised and whether 扩展工具表 was filled. No click asks a question.
 */
#include "engine/home_toolbar.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/platform/fake/fake_platform.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine_fixture.h"
#include "engine_window/engine_tabs.h"
#include "tool/tool_folders.h"

namespace qx {
namespace {

using Names = std::vector<std::string>;

// The window's context over a tool folder and the fake platform.
class HomeFixture : public testing::Test {
 protected:
  // Points the context at the temporary tool folder and at the fake platform, so RebuildToolBar
  // reads the files each test writes there.
  HomeFixture() {
    context.toolDir = tool.path();
    context.platform = &fake.platform;
  }

  test::TempDir tool;
  test::FakePlatform fake;
  EngineContext context;
  test::ScriptedUi ui;
};

// One family together with the exact tool bar items it must get, in their order.
struct FamilyCase {
  int family;
  Names items;
};

class ToolBarPerFamily : public HomeFixture, public testing::WithParamInterface<FamilyCase> {};

TEST_P(ToolBarPerFamily, ItemsInTheirOrderAndTheLfPackagesForGee) {
  for (const char* file :
       {"引擎_lf3.ZIP", "引擎_LF2.zip", "引擎_LF.zip", "引擎_GXX.zip", "x引擎_LF.zip", "引擎_LF.txt"})
    tool.Write(file, "PK");
  std::filesystem::create_directory(tool / "引擎_LF9.zip");
  EnginePage page;
  // Seeding the list and the selection shows two things: the non-GEE families leave them
  // untouched, and GEE replaces them and selects the first package.
  page.首页.LF版本列表 = {"before"};
  page.首页.LF版本 = 0;
  page.选择夹 = GetParam().family;
  RebuildToolBar(page, context, ui);
  EXPECT_EQ(page.首页.工具条, GetParam().items);
  EXPECT_EQ(page.首页.工具条, ToolBarItems(GetParam().family));
  for (const std::string& item : page.首页.工具条) EXPECT_FALSE(ToolBarTip(item).empty()) << item;
  if (GetParam().family == kGee) {
    EXPECT_EQ(page.首页.LF版本列表, (Names{"引擎_LF.zip", "引擎_LF2.zip", "引擎_lf3.ZIP"}));
    EXPECT_EQ(page.首页.SelectedLfVersion(), "引擎_LF.zip");
  } else {
    EXPECT_EQ(page.首页.LF版本列表, Names{"before"}) << "only the GEE family fills the LF list";
  }
  // Only 996PC raises the 等待开发 notice; every other family rebuilds silently.
  EXPECT_EQ(ui.notices, GetParam().family == k996Pc ? Names{"等待开发"} : Names{});
  RebuildToolBar(page, context, ui);  // every switch rebuilds, and 996PC says it again
  EXPECT_EQ(page.首页.工具条, GetParam().items);
  // The notice count doubles only for 996PC, so a rebuild adds a notice and does not keep just
  // one.
  EXPECT_EQ(ui.notices.size(), GetParam().family == k996Pc ? 2u : 0u);
}

// kOldGom alone has 安装插件, kNewGom also drops 预设内挂, and 996PC keeps only 首页. Each run is named by
// its family number.
INSTANTIATE_TEST_SUITE_P(
    Families, ToolBarPerFamily,
    testing::Values(
        FamilyCase{kOldGom,
                   {"首页", "删除exedll", "解压引擎", "安装插件", "预设配置", "预设登录器", "预设内挂", "生成列表",
                    "扩展功能"}},
        FamilyCase{kGee,
                   {"首页", "删除exedll", "解压引擎", "预设配置", "预设登录器", "预设内挂", "生成列表", "扩展功能"}},
        FamilyCase{kNewGom, {"首页", "删除exedll", "解压引擎", "预设配置", "预设登录器", "生成列表", "扩展功能"}},
        FamilyCase{k996Pc, {"首页"}}),
    [](const testing::TestParamInfo<FamilyCase>& info) { return "Family" + std::to_string(info.param.family); });

// With no LF package present, GEE leaves the list empty and LF版本 at -1, and SelectedLfVersion then
// gives an empty string. An unknown item has an empty tip, and 首页 has its own name as its tip.
TEST_F(HomeFixture, GeeWithoutLfPackagesSelectsNothingAndTipsAreTheFixedTexts) {
  EnginePage page;
  page.选择夹 = kGee;
  RebuildToolBar(page, context, ui);
  EXPECT_TRUE(page.首页.LF版本列表.empty());
  EXPECT_EQ(page.首页.LF版本, -1);
  EXPECT_EQ(page.首页.SelectedLfVersion(), "");
  EXPECT_EQ(ToolBarTip("删除exedll"), "删除所有*.exe\r\n删除所有*.dll\r\n去除所有文件和文件夹只读属性");
  EXPECT_EQ(ToolBarTip("首页"), "首页");
  EXPECT_EQ(ToolBarTip("不存在"), "");
}

// One click: the item, whether a server root and a launcher folder are chosen, and what must
// follow.
struct DispatchCase {
  const char* item;
  bool root;
  bool launcher;
  int tab;  // the page shown afterwards (kServerListTab before the click)
  Names notices;
  bool toolsListed;  // the "扩展功能" page handler ran
};

class ToolBarDispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(ToolBarDispatch, TheFirstMatchingRuleDecides) {
  const DispatchCase& c = GetParam();
  test::SampleServer server(kOldGom);
  test::TempDir tool;
  // The tool folder is laid out by PrepareToolFolders, and 扩展功能/a.exe is the one tool the 扩展功能
  // handler should list.
  ASSERT_TRUE(PrepareToolFolders(tool.path()));
  tool.Write("扩展功能/a.exe", "MZ");
  EngineWindowPage page;  // the tool bar opens the pages of the whole window
  // Page switching is bound to this page, so any tab a handler opens shows up in page.配置选择夹.
  EngineContext context = WithPageSwitching({}, page);
  context.toolDir = tool.path();
  test::ScriptedUi ui;
  page.选择夹 = kOldGom;
  // Every case starts on kServerListTab, so a case that expects kServerListTab proves that no page
  // was opened.
  page.配置选择夹 = kServerListTab;
  if (c.root) page.当前选择目录 = server.root;
  if (c.launcher) page.当前登录器 = server.root + "登录器\\";
  EXPECT_FALSE(ToolBarClicked(page, context, ui, c.item).has_value()) << "no task without a platform";
  EXPECT_EQ(page.配置选择夹, c.tab);
  EXPECT_EQ(ui.notices, c.notices);
  EXPECT_EQ(page.扩展工具表, c.toolsListed ? Names{"a.exe"} : Names{});
  EXPECT_TRUE(ui.questions.empty());
}

// 首页 opens kHomeTab whatever is chosen. Without a root, the other items raise 请选择版本目录 even when a
// launcher is set. With a root, 预设登录器 and 预设内挂 still need a launcher. 生成列表 with a root neither
// opens a tab nor says anything. An unknown item falls back to kHomeTab.
INSTANTIATE_TEST_SUITE_P(
    Items, ToolBarDispatch,
    testing::Values(DispatchCase{"首页", false, false, kHomeTab, {}, false},
                    DispatchCase{"首页", true, true, kHomeTab, {}, false},
                    DispatchCase{"预设配置", false, true, kServerListTab, {"请选择版本目录"}, false},
                    DispatchCase{"扩展功能", false, false, kServerListTab, {"请选择版本目录"}, false},
                    DispatchCase{"删除exedll", false, true, kServerListTab, {"请选择版本目录"}, false},
                    DispatchCase{"预设配置", true, false, kPresetConfigTab, {"一键设置路径完成：D:\\Mir\\"}, false},
                    DispatchCase{"预设登录器", true, false, kServerListTab, {"请选择登录器目录"}, false},
                    DispatchCase{"预设内挂", true, false, kServerListTab, {"请选择登录器目录"}, false},
                    DispatchCase{"预设登录器", true, true, kLauncherTab, {}, false},
                    DispatchCase{"预设内挂", true, true, kAssistantTab, {}, false},
                    DispatchCase{"生成列表", true, false, kServerListTab, {}, false},
                    DispatchCase{"扩展功能", true, false, kExtensionTab, {}, true},
                    DispatchCase{"不存在的项", true, false, kHomeTab, {}, false}));

}  // namespace
}  // namespace qx
