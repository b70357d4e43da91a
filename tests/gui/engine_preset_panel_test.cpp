// The preset, cleaning and speed controls of the "预设配置" page, found by their names.
#include "engine/ui/engine_preset_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/profile/profile_file.h"
#include "common/ui/hover_tip.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/gom_smart_settings.h"
#include "engine/sample_installation.h"
#include "engine/speed_limit.h"
#include "gui_test_support.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tool/tool_folders.h"

namespace qx {
namespace {

// A panel lent a page state, on a sample installation at D:\Mir\.
class PresetPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    // The tool folders must exist before the panel is built, since presets are saved into and
    // listed from the tool folder.
    ASSERT_TRUE(PrepareToolFolders(tool.path()));
    page.当前选择目录 = "D:\\Mir\\";
    // The page is lent through a callback, so the panel always acts on the fixture's page; the
    // second callback counts, in shown, each time the panel asks for the page to be shown again.
    panel = std::make_unique<EnginePresetPanel>(
        EnginePresetPanel::Binding{tool.path(), &ui, [this]() -> EnginePage& { return page; }, [this] { ++shown; }});
  }
  void Build(int family) {
    ASSERT_TRUE(BuildSampleInstallation(page.当前选择目录, family));
    page.选择夹 = family;
  }
  void Click(const char* name) { test::Control<QPushButton>(panel.get(), name)->click(); }

  test::TempDir tool;
  test::TempDrive drive;
  test::ScriptedUi ui;
  EnginePage page;
  int shown = 0;
  std::unique_ptr<EnginePresetPanel> panel;
};

TEST_F(PresetPanelTest, EveryControlByNameWithItsTip) {
  // Control adds one failure per missing name, so every absent control is reported, not just the
  // first.
  for (const char* name : {"引擎_配置_选择预设", "引擎_配置_保存预设", "引擎_配置_清理数据", "引擎_封速阈值",
                           "引擎_一键智能封速", "引擎_新GOM图形验证", "引擎_新GOM加载反挂", "引擎_新GOM自动拾取",
                           "引擎_新GOM推荐设置", "引擎_新GOM一键智能设置"})
    test::Control(panel.get(), name);
  const std::pair<const char*, std::string_view> tips[] = {{"引擎_一键智能封速", kSpeedLimitTip},
                                                           {"引擎_新GOM推荐设置", kRecommendedTip},
                                                           {"引擎_新GOM图形验证", kCaptchaTip},
                                                           {"引擎_新GOM自动拾取", kAutoPickupTip}};
  for (const auto& [name, tip] : tips) {
    // Each tip is a HoverTip child of the control it describes, found by type rather than by name.
    auto* hover = test::Control(panel.get(), name)->findChild<HoverTip*>();
    ASSERT_NE(hover, nullptr) << name;
    EXPECT_EQ(hover->text().toStdString(), tip);
  }
  auto* plugLoad = test::Control<QComboBox>(panel.get(), "引擎_新GOM加载反挂");
  ASSERT_EQ(plugLoad->count(), 3);
  EXPECT_EQ(plugLoad->itemText(2).toStdString(), "延迟加载反挂");
  EXPECT_EQ(test::Control<QCheckBox>(panel.get(), "引擎_新GOM推荐设置")->text().toStdString(), "推荐特殊设置");
}

TEST_F(PresetPanelTest, SaveThenDropDownAndChooseLoadsThePreset) {
  page.选择夹 = kNewGom;
  page.配置.登录网关端口1.text = "8100";
  // The queued text answer supplies the preset name; the prompt names the page's family in
  // brackets.
  ui.textAnswers.push_back("三区");
  Click("引擎_配置_保存预设");
  EXPECT_EQ(ui.prompts, std::vector<std::string>{"是否保存预设？\r\n输入保存的名称 [新GOM]"});

  auto* presets = test::Control<QComboBox>(panel.get(), "引擎_配置_选择预设");
  // Opening and closing the popup refreshes the list, which then holds the built-in 默认 first and
  // the saved 三区 after it.
  presets->showPopup();
  presets->hidePopup();
  ASSERT_EQ(presets->count(), 2);
  EXPECT_EQ(presets->itemText(0).toStdString(), "默认");
  EXPECT_EQ(presets->itemText(1).toStdString(), "三区");

  page.配置.登录网关端口1.text = "1";
  // Each activation overwrites the page and calls the show callback once: entry 1 restores the
  // saved 8100, entry 0 the built-in 7000.
  emit presets->activated(1);
  EXPECT_EQ(page.配置.登录网关端口1.text, "8100");
  EXPECT_EQ(shown, 1);
  emit presets->activated(0);
  EXPECT_EQ(page.配置.登录网关端口1.text, "7000");
  EXPECT_EQ(shown, 2);
}

TEST_F(PresetPanelTest, CleanAsksFirst) {
  Build(kGee);
  drive.Write("Mir/DBServer/FDB/Mir.DB", "x");
  // The first answer is no, so the database file survives and one question was asked; the second
  // answer is yes, which deletes it and posts 完成.
  ui.yesNoAnswers.push_back(false);
  Click("引擎_配置_清理数据");
  EXPECT_EQ(drive.Read("Mir/DBServer/FDB/Mir.DB"), "x");
  EXPECT_EQ(ui.questions.size(), 1u);
  ui.yesNoAnswers.push_back(true);
  Click("引擎_配置_清理数据");
  EXPECT_FALSE(std::filesystem::exists(drive / "Mir/DBServer/FDB/Mir.DB"));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
}

TEST_F(PresetPanelTest, SpeedLimitUsesTheThresholdBox) {
  Build(kGee);
  WriteItems(drive / "Mir/Mir200/!Setup.txt",
             {{"Setup", "HitFrameTime", "700"}, {"Setup", "IncSpeedDecInterval", "10"}});
  // With HitFrameTime at 700 and a threshold of -100, Speed0 is written as 600: the box value is
  // added to the hit frame time.
  test::Control<QLineEdit>(panel.get(), "引擎_封速阈值")->setText("-100");
  Click("引擎_一键智能封速");
  EXPECT_EQ(ReadItem(drive / "Mir/RunGate/HitIntervals.ini", "Intervals", "Speed0"), "600");
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
}

TEST_F(PresetPanelTest, GomSettingsFollowTheOptions) {
  Build(kNewGom);
  // Each option lands in its own file: the captcha check gives IPChangeOpenRandomCode 1, combo
  // index 2 gives PlugLoadType 2, and auto pickup gives a drop range of 15. No notice is shown.
  test::Control<QCheckBox>(panel.get(), "引擎_新GOM图形验证")->setChecked(true);
  test::Control<QComboBox>(panel.get(), "引擎_新GOM加载反挂")->setCurrentIndex(2);
  test::Control<QCheckBox>(panel.get(), "引擎_新GOM自动拾取")->setChecked(true);
  Click("引擎_新GOM一键智能设置");
  EXPECT_EQ(ReadItem(drive / "Mir/LoginSrv/Logsrv.ini", "Server", "IPChangeOpenRandomCode"), "1");
  EXPECT_EQ(ReadItem(drive / "Mir/RunGate/RunGate.ini", "RunGate", "PlugLoadType"), "2");
  EXPECT_EQ(ReadItem(drive / "Mir/Mir200/!Setup.txt", "Setup", "AutoPickUpItemDropRange"), "15");
  EXPECT_TRUE(ui.notices.empty());
}

}  // namespace
}  // namespace qx
