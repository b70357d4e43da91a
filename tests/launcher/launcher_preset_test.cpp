// Launcher presets: the 24 items of 登录器配置 saved from and loaded into the "预设登录器" page.
#include "launcher/launcher_preset.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/text/gbk.h"
#include "engine/engine_family.h"
#include "launcher/launcher_controls.h"
#include "launcher/launcher_pages.h"
#include "launcher_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tool/builtin_presets.h"

namespace qx {
namespace {

using test::Shown;

// A page whose passwords show what loading leaves alone.
LauncherPage Untouched() {
  // The patch folder and the 宏图 check are also set away from their defaults. Each case starts
  // `page` and `expected` from this same state and changes `expected` only where it says, so these
  // values must still be there after loading unless the case sets them.
  LauncherPage page;
  page.登录密码.text = "旧密码";
  page.微端密码.text = "旧微端";
  page.补丁目录.text = "补丁";
  page.宏图.checked = true;
  return page;
}

// `name` becomes the gtest parameter name. `family` picks the family-dependent defaults
// (passwords, count), and `preset` is passed through PresetValues before it is applied.
struct LoadCase {
  const char* name;
  int family;
  std::string preset;                           // file bytes (GBK)
  std::function<void(LauncherPage&)> expected;  // applied to Untouched()
};

// These are the values the built-in preset is expected to give in every family. A null `password`
// leaves both password boxes as Untouched() set them, which is what the 996 case expects.
void BuiltInValues(LauncherPage& p, const char* password) {
  if (password) p.登录密码.text = p.微端密码.text = password;
  p.启动文字.text = "正在载入";
  p.默认列表.text = p.备用列表.text = "http://IP:端口/列表.txt";
  p.微端开关.checked = p.默认分辨率.checked = p.修改文件客户端.checked = p.遍历MAP.checked = true;
  p.关闭所有游戏.checked = p.默认背包对比.checked = p.默认数字单位.checked = true;
  p.文件客户端.text = "D:\\16周年";
  p.多开数量.text = "3";
}

class LauncherPresetLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LauncherPresetLoad, SetsTheItemsWithTheirDefaults) {
  const LoadCase& c = GetParam();
  LauncherPage page = Untouched(), expected = Untouched();
  // Shown compares every visible control, so a control that loading changes but the case does not
  // expect also fails the test.
  ApplyLauncherPreset(page, PresetValues(c.preset), c.family);
  c.expected(expected);
  EXPECT_EQ(Shown(page), Shown(expected));
}

// The cases show three things. The built-in preset gives the same items in every family except the
// passwords. A hand-written file sets only its own keys and takes the family defaults for the
// rest. Junk before or inside the section is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherPresetLoad,
    ::testing::Values(
        LoadCase{"BuiltInOldGom", kOldGom, BuiltInLauncherPreset(),
                 [](LauncherPage& p) { BuiltInValues(p, "RoadToSky"); }},
        LoadCase{"BuiltInGee", kGee, BuiltInLauncherPreset(), [](LauncherPage& p) { BuiltInValues(p, "KupT7"); }},
        LoadCase{"BuiltInNewGom", kNewGom, BuiltInLauncherPreset(),
                 [](LauncherPage& p) { BuiltInValues(p, "RoadToSky"); }},
        LoadCase{"BuiltIn996LeavesThePasswords", k996Pc, BuiltInLauncherPreset(),
                 [](LauncherPage& p) { BuiltInValues(p, nullptr); }},
        LoadCase{"HandWrittenOnlyTrueChecksAndTheCountIsKeptInRange", kGee,
                 Utf8ToGbk("[登录器配置]\r\n微端模式=1\r\n多开数量=300\r\nTCP列表=真\r\n登录密码=自定\r\n"),
                 [](LauncherPage& p) {
                   // Only 登录密码 comes from the file. 微端密码 is missing there, so it takes Gee's
                   // default KupT7. Of the checks, only TCP列表, written as 真, ends up checked.
                   p.登录密码.text = "自定";
                   p.微端密码.text = "KupT7";
                   p.TCP列表.checked = true;
                   p.文件客户端.text = "D:\\16周年";
                   // The file asks for 300, but the expected count is 8, so the count is capped at
                   // 8.
                   p.多开数量.text = "8";
                 }},
        LoadCase{"EmptyFileTakesEveryDefault", kOldGom, "",
                 [](LauncherPage& p) {
                   // With no items at all, the old GOM defaults are both passwords RoadToSky, the
                   // micro-client switch on, the client folder and a count of 3. Other built-in
                   // values such as 启动文字 stay empty.
                   p.登录密码.text = p.微端密码.text = "RoadToSky";
                   p.微端开关.checked = true;
                   p.文件客户端.text = "D:\\16周年";
                   p.多开数量.text = "3";
                 }},
        LoadCase{"CountBelowOneAndGarbage", kOldGom,
                 "\xFF\xFE\x01\r\n" + Utf8ToGbk("[登录器配置]\r\n多开数量=abc\r\n=\r\n[[\r\n"),
                 [](LauncherPage& p) {
                   // The leading junk bytes, the line `=` and the line `[[` change nothing. The
                   // non-numeric count "abc" gives 1 rather than the default 3.
                   p.登录密码.text = p.微端密码.text = "RoadToSky";
                   p.微端开关.checked = true;
                   p.文件客户端.text = "D:\\16周年";
                   p.多开数量.text = "1";
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Save and load should be exact inverses for every item the preset holds. The expected file text
// is built from LauncherPresetFrom itself, so the test checks key order, GBK encoding, the header
// and the CRLF lines rather than particular values.
TEST(LauncherPresetSave, AllItemsInFileOrderAndBackAgain) {
  test::TempDir tool;
  LauncherPages page;
  page.登录器 = test::FullPage();
  // Turned off so the file must show a false check, written as 假 (checked below).
  page.登录器.企业微端.checked = false;
  page.选择夹 = kGee;
  test::ScriptedUi ui;
  // The bracketed default name in the prompt is GEE for kGee; for 996 it is empty (see the next
  // test). The scripted answer accepts that name.
  ui.textAnswers = {"GEE"};
  ASSERT_EQ(SaveLauncherPreset(page, tool.path(), ui), "GEE");
  EXPECT_EQ(ui.prompts, std::vector<std::string>{"是否保存预设？\r\n输入保存的名称 [GEE]"});
  std::string expected = "[登录器配置]\r\n";
  const std::vector<ProfileItem> items = LauncherPresetFrom(page.登录器);
  ASSERT_EQ(items.size(), 24u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].key, LauncherPresetItems()[i].key);
    expected += items[i].key + "=" + items[i].value + "\r\n";
  }
  EXPECT_EQ(GbkToUtf8(tool.Read("预设配置/GEE.登录器预设")), expected);
  EXPECT_NE(expected.find("LF企业微端=假\r\n"), std::string::npos);
  EXPECT_EQ(expected.find("补丁"), std::string::npos) << "the patch folder is not part of a preset";

  // A fresh page with only the family set. Every one of the 24 values must therefore come from the
  // file.
  LauncherPages loaded;
  loaded.选择夹 = kGee;
  ASSERT_TRUE(LoadLauncherPreset(loaded, tool.path(), "GEE", ui));
  EXPECT_EQ(LauncherPresetFrom(loaded.登录器).size(), 24u);
  for (std::size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(LauncherPresetFrom(loaded.登录器)[i].value, items[i].value) << items[i].key;
  // 补丁目录 is not one of the preset items, so after loading it keeps the fresh page's empty text.
  EXPECT_EQ(loaded.登录器.补丁目录.text, "");
}

// The 996 family offers an empty default name. Answering with an empty name saves nothing, and the
// store still lists only "默认".
TEST(LauncherPresetSave, On996AnEmptyNameSavesNothingAndAMissingPresetSaysSo) {
  test::TempDir tool;
  LauncherPages page;
  page.选择夹 = k996Pc;
  test::ScriptedUi ui;
  ui.textAnswers = {""};
  EXPECT_FALSE(SaveLauncherPreset(page, tool.path(), ui));
  EXPECT_EQ(ui.prompts, std::vector<std::string>{"是否保存预设？\r\n输入保存的名称 []"});
  EXPECT_TRUE(PresetStore(tool.path(), PresetKind::kLauncher).List() == std::vector<std::string>{"默认"});
  page.登录器.登录器名.text = "原样";
  // A missing preset gives the notice 配置不存在, returns false and leaves the page as it was, which
  // `原样` shows.
  EXPECT_FALSE(LoadLauncherPreset(page, tool.path(), "不存在", ui));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"配置不存在"});
  EXPECT_EQ(page.登录器.登录器名.text, "原样");
}

}  // namespace
}  // namespace qx
