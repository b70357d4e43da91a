// The engine preset kind: the 44 items, the built-in preset, loading order and rules.
#include "engine/engine_preset.h"

#include <gtest/gtest.h>

#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/page_controls.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tool/builtin_presets.h"
#include "tool/tool_folders.h"

namespace qx {
namespace {

// The table's keys in file order, written out as data.
const std::vector<std::string> kKeys = {"登录网关端口1",
                                        "登录网关端口2",
                                        "登录网关1",
                                        "登录网关2",
                                        "角色网关端口1",
                                        "角色网关端口2",
                                        "角色网关1",
                                        "角色网关2",
                                        "游戏网关端口1",
                                        "游戏网关端口2",
                                        "游戏网关端口3",
                                        "游戏网关端口4",
                                        "游戏网关端口5",
                                        "游戏网关端口6",
                                        "游戏网关端口7",
                                        "游戏网关端口8",
                                        "游戏网关连接1",
                                        "游戏网关连接2",
                                        "游戏网关连接3",
                                        "游戏网关连接4",
                                        "游戏网关连接5",
                                        "游戏网关连接6",
                                        "游戏网关连接7",
                                        "游戏网关连接8",
                                        "登录服务器连接端口",
                                        "登录服务器通讯端口",
                                        "登录服务器WEB端口",
                                        "数据库服务器连接端口",
                                        "数据库服务器通讯端口",
                                        "游戏引擎服务器连接端口",
                                        "游戏引擎服务器通讯端口",
                                        "游戏引擎服务器WEB端口",
                                        "日志服务器端口",
                                        "日志服务器",
                                        "多线程网关",
                                        "游戏网关数量",
                                        "登录密码开关",
                                        "登录密码",
                                        "数据备份开关",
                                        "收纳窗口",
                                        "角色限制",
                                        "注册限制",
                                        "严格账密名",
                                        "手机网关"};

// Text of a control by its name without the prefix: a box's text, a check as 真/假.
std::string Shown(EngineConfigPage& page, const std::string& name) {
  // Finds the control by its prefixed name; a box returns its text and a check returns the 真 or 假
  // word that CheckText gives.
  for (const PageControl& control : ConfigPageControls(page))
    if (control.name == kConfigPrefix + name)
      return control.box ? control.box->text : CheckText(control.check->checked);
  // An unknown name records a failure and returns an empty string, so the calling check also
  // fails.
  ADD_FAILURE() << "no control " << name;
  return {};
}

// A page whose every box reads "旧" and every check is checked, all enabled.
EngineConfigPage MarkedPage() {
  // The "旧" text and the checked state act as sentinels: any control a load leaves alone still
  // shows them afterwards.
  EngineConfigPage page;
  for (const PageControl& control : ConfigPageControls(page)) {
    if (control.box) control.box->text = "旧";
    if (control.check) control.check->checked = true;
  }
  return page;
}

// Every item's control name equals its key except the backup switch, whose key 数据备份开关 maps to the
// control 数据备份.
std::string ControlOf(const std::string& key) { return key == "数据备份开关" ? "数据备份" : key; }

// Comparing against kKeys checks both the count of 44 and the order at once, and each item's
// control name is checked through ControlOf.
TEST(EnginePresetItems, TheFortyFourKeysInFileOrder) {
  std::vector<std::string> keys;
  for (const EnginePresetItem& item : EnginePresetItems()) {
    keys.emplace_back(item.key);
    EXPECT_EQ(item.control, ControlOf(std::string(item.key)));
  }
  EXPECT_EQ(keys, kKeys);
}

// Saving ignores family enabling: old GOM disables 登录网关2, yet all 44 items are written in kKeys
// order under 引擎配置. Index 2 is 登录网关1, index 23 is the eighth game-gate connection (游戏网关连接[7]) and
// index 38 is 数据备份开关.
TEST(EnginePresetItems, SavingWritesAllFortyFourWhateverTheFamily) {
  EngineConfigPage page = MarkedPage();
  ApplyFamilyEnabling(page, kOldGom);
  page.登录网关1.checked = false;
  page.游戏网关连接[7].text = "27308";
  const std::vector<ProfileItem> items = EnginePresetFrom(page);
  ASSERT_EQ(items.size(), 44u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].section, "引擎配置");
    EXPECT_EQ(items[i].key, kKeys[i]);
  }
  EXPECT_EQ(items[2].value, "假");
  EXPECT_EQ(items[3].value, "真");  // 登录网关2: disabled for 老GOM, saved anyway
  EXPECT_EQ(items[23].value, "27308");
  EXPECT_EQ(items[38].value, "真");  // 数据备份开关
}

// Of the first 33 keys, the four checks ending in 网关1 or 网关2 are skipped, which leaves 29 boxes
// numbered 7000 to 7028. For example, 游戏网关端口8 is at index 15 with four checks before it, so it
// gets 7000 + 11 = 7011. The round trip writes the built-in text to a file and compares every
// saved item against it, using "缺" as the fallback so that a missing key fails.
TEST(BuiltInEnginePreset, LoadsTheNumberedPortsAndSwitches) {
  EngineConfigPage page = MarkedPage();
  ApplyBuiltInEnginePreset(page);
  // The built-in ports are numbered from 7000 in file order.
  int port = 7000;
  for (std::size_t i = 0; i < 33; ++i) {
    if (kKeys[i].ends_with("网关1") || kKeys[i].ends_with("网关2")) continue;
    EXPECT_EQ(Shown(page, kKeys[i]), std::to_string(port++)) << kKeys[i];
  }
  EXPECT_EQ(page.游戏网关端口[7].text, "7011");
  EXPECT_EQ(page.游戏网关连接[0].text, "7012");
  EXPECT_EQ(page.日志服务器端口.text, "7028");
  EXPECT_TRUE(page.登录网关1.checked);
  EXPECT_FALSE(page.登录网关2.checked);
  EXPECT_TRUE(page.收纳窗口.checked);
  EXPECT_FALSE(page.数据备份.checked);
  EXPECT_EQ(page.游戏网关数量.text, "1");
  EXPECT_EQ(page.登录密码.text, "");
  // Saved again, the page gives back the built-in file's items.
  test::TempDir dir;
  dir.Write("默认.引擎预设", BuiltInEnginePreset());
  for (const ProfileItem& item : EnginePresetFrom(page))
    EXPECT_EQ(item.value, ReadItem(dir / "默认.引擎预设", item.section, item.key, "缺")) << item.key;
}

// When only 登录网关端口1 is present, missing boxes take defaults that match the built-in file up to
// 游戏网关端口7 (7010) and are one higher from 游戏网关端口8 onward. So the connections run 7013 to 7020 and
// 日志服务器端口 gets 7029. The loaded 8000 does not shift these defaults, and missing checks default per
// item: gate checks are set while 收纳窗口 and 数据备份 are cleared.
TEST(EnginePresetLoading, MissingItemsTakeTheShiftedDefaults) {
  EngineConfigPage page = MarkedPage();
  ApplyEnginePreset(page, PresetValues(Utf8ToGbk("[引擎配置]\r\n登录网关端口1=8000\r\n")));
  EXPECT_EQ(page.登录网关端口1.text, "8000");
  EXPECT_EQ(page.游戏网关端口[6].text, "7010");
  EXPECT_EQ(page.游戏网关端口[7].text, "7012");  // the built-in preset holds 7011
  EXPECT_EQ(page.游戏网关连接[0].text, "7013");
  EXPECT_EQ(page.游戏网关连接[7].text, "7020");
  EXPECT_EQ(page.登录服务器连接端口.text, "7021");
  EXPECT_EQ(page.日志服务器端口.text, "7029");
  EXPECT_TRUE(page.登录网关1.checked);
  EXPECT_TRUE(page.角色网关1.checked);
  EXPECT_FALSE(page.收纳窗口.checked);  // 真 in the built-in file, 假 when missing
  EXPECT_FALSE(page.数据备份.checked);
  EXPECT_EQ(page.游戏网关数量.text, "1");
  EXPECT_EQ(page.登录密码.text, "");
}

// After spaces are trimmed, only a value of exactly 真 checks the box; "1", "true", "真真" and empty
// all clear it. The text is converted to GBK first because PresetValues parses GBK bytes.
TEST(EnginePresetLoading, OnlyTheWord真Checks) {
  for (const auto& [stored, checked] :
       {std::pair{"真", true}, std::pair{"1", false}, std::pair{"true", false}, std::pair{"假", false},
        std::pair{" 真 ", true}, std::pair{"真真", false}, std::pair{"", false}}) {
    EngineConfigPage page;
    ApplyEnginePreset(page, PresetValues(Utf8ToGbk(std::string("[引擎配置]\r\n日志服务器=") + stored + "\r\n")));
    EXPECT_EQ(page.日志服务器.checked, checked) << stored;
  }
}

// The game-gate box keeps 1 to 8 whether typed into or loaded.
TEST(EnginePresetLoading, TheGateCountIsClampedAsTheBoxDoes) {
  // Numbers above 8 become 8, while 0, negative numbers and the empty string become 1, and 5 is
  // kept.
  for (const auto& [stored, shown] :
       {std::pair{"12", "8"}, std::pair{"0", "1"}, std::pair{"", "1"}, std::pair{"-3", "1"}, std::pair{"5", "5"}}) {
    EngineConfigPage page;
    ApplyEnginePreset(page, PresetValues(Utf8ToGbk(std::string("[引擎配置]\r\n游戏网关数量=") + stored + "\r\n")));
    EXPECT_EQ(page.游戏网关数量.text, shown) << stored;
  }
}

// Invalid GBK bytes, a line starting with "=", control bytes, a lone "[" and an unknown key are
// all skipped without affecting later lines. A value is everything after the first "=", so 游戏网关数量
// shows "3=4" unchanged. The 游戏网关端口1 line lacks "=", so it falls back to its default of 7004.
TEST(EnginePresetLoading, GarbageLinesAndUnknownKeysAreIgnored) {
  EngineConfigPage page = MarkedPage();
  const std::string garbage = "\xFF\xFE\x81\r\n=7\r\n\x01\x02\r\n[\r\n" +
                              Utf8ToGbk("[引擎配置]\r\n未知=9\r\n噪声\r\n") + "\x81\x20\x7F\r\n" +
                              Utf8ToGbk("登录密码=p\r\n游戏网关端口1\r\n游戏网关数量=3=4\r\n");
  ApplyEnginePreset(page, PresetValues(garbage));
  EXPECT_EQ(page.登录密码.text, "p");
  EXPECT_EQ(page.游戏网关数量.text, "3=4");
  EXPECT_EQ(page.游戏网关端口[0].text, "7004");  // a line without "=" is no item
  EXPECT_EQ(page.登录网关端口1.text, "7000");
}

// Family-dependent enabling decides what loads.
struct EnablingCase {
  int family;
  bool loginGate2, gateConnections, loginWeb, engineWeb;
};

class EnginePresetEnabling : public testing::TestWithParam<EnablingCase> {};

// Enabling is applied before the built-in preset, so disabled boxes are skipped when loading. The
// built-in 登录网关2 is 假, so it reads false when loaded and stays checked from MarkedPage when
// disabled. Loaded connections are numbered 7012 + i.
TEST_P(EnginePresetEnabling, DisabledBoxesKeepTheirValues) {
  const EnablingCase& c = GetParam();
  EngineConfigPage page = MarkedPage();
  ApplyFamilyEnabling(page, c.family);
  ApplyBuiltInEnginePreset(page);
  EXPECT_EQ(page.登录网关端口2.text, c.loginGate2 ? "7001" : "旧");
  EXPECT_EQ(page.登录网关2.checked, !c.loginGate2);  // 假 when loaded, still checked when not
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(page.游戏网关连接[i].text, c.gateConnections ? std::to_string(7012 + i) : "旧") << i;
  EXPECT_EQ(page.登录服务器WEB端口.text, c.loginWeb ? "7022" : "旧");
  EXPECT_EQ(page.游戏引擎服务器WEB端口.text, c.engineWeb ? "7027" : "旧");
  // 多线程网关 is disabled outside GEE but always loaded.
  EXPECT_FALSE(page.多线程网关.checked);
  EXPECT_EQ(page.登录网关端口1.text, "7000");
}

// These test names use the family value itself, unlike the CleanSteps suite, which uses the index.
INSTANTIATE_TEST_SUITE_P(Families, EnginePresetEnabling,
                         testing::Values(EnablingCase{kOldGom, false, false, false, false},
                                         EnablingCase{kGee, true, true, false, false},
                                         EnablingCase{kNewGom, false, false, true, true},
                                         EnablingCase{k996Pc, false, false, false, false}),
                         [](const auto& info) { return "Family" + std::to_string(info.param.family); });

// k996Pc has no suggested name, so the save prompt would show an empty default for it.
TEST(PresetNameSuggestion, ByFamily) {
  EXPECT_EQ(PresetNameSuggestion(kOldGom), "GOM");
  EXPECT_EQ(PresetNameSuggestion(kGee), "GEE");
  EXPECT_EQ(PresetNameSuggestion(kNewGom), "新GOM");
  EXPECT_EQ(PresetNameSuggestion(k996Pc), "");
}

// The first scripted answer cancels the save and returns nullopt; the second saves as 二区, and the
// prompt shows the family's suggestion in brackets. The preset list then holds 默认 beside 二区.
// Loading onto a second page restores the edited connection and the backup switch, while a missing
// name returns false with one notice; saving itself shows none.
TEST(EnginePresetButtons, SaveThenLoadOnAnotherFamily) {
  test::TempDir tool;
  ASSERT_TRUE(PrepareToolFolders(tool.path()));
  EnginePage page;
  page.选择夹 = kGee;
  ApplyFamilyEnabling(page.配置, kGee);
  ApplyBuiltInEnginePreset(page.配置);
  page.配置.游戏网关连接[2].text = "27303";
  page.配置.数据备份.checked = true;
  test::ScriptedUi ui;
  ui.textAnswers.push_back(std::nullopt);
  ui.textAnswers.push_back("二区");
  EXPECT_EQ(SaveEnginePreset(page, tool.path(), ui), std::nullopt);  // cancelled
  EXPECT_EQ(SaveEnginePreset(page, tool.path(), ui), "二区");
  EXPECT_EQ(ui.prompts.back(), "是否保存预设？\r\n输入保存的名称 [GEE]");
  EXPECT_EQ(PresetStore(tool.path(), PresetKind::kEngine).List(), (std::vector<std::string>{"默认", "二区"}));

  EnginePage other;
  other.选择夹 = kGee;
  ApplyFamilyEnabling(other.配置, kGee);
  EXPECT_TRUE(LoadEnginePreset(other, tool.path(), "二区", ui));
  EXPECT_EQ(other.配置.游戏网关连接[2].text, "27303");
  EXPECT_TRUE(other.配置.数据备份.checked);
  EXPECT_FALSE(LoadEnginePreset(other, tool.path(), "三区", ui));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"配置不存在"});
}

// The name 默认 is refused with a notice and nullopt, and the stored file still equals the built-in
// text byte for byte.
TEST(EnginePresetButtons, SavingAs默认NeverChangesTheBuiltInFile) {
  test::TempDir tool;
  ASSERT_TRUE(PrepareToolFolders(tool.path()));
  EnginePage page;
  page.配置.登录网关端口1.text = "9999";
  test::ScriptedUi ui;
  ui.textAnswers.push_back("默认");
  EXPECT_EQ(SaveEnginePreset(page, tool.path(), ui), std::nullopt);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"默认为内置预设，请换个名字"});
  EXPECT_EQ(tool.Read("预设配置/默认.引擎预设"), BuiltInEnginePreset());
}

}  // namespace
}  // namespace qx
