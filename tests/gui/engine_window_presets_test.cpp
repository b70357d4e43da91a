// The preset, cleaning and backup controls inside the engine configuration window: they
// act on the window's page state and the writer picks up the backup switch.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <filesystem>

#include "common/profile/profile_file.h"
#include "engine/engine_family.h"
#include "engine/sample_installation.h"
#include "engine_window/ui/engine_window.h"
#include "gui_test_support.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tool/tool_folders.h"

namespace qx {
namespace {

using test::Control;

class EngineWindowPresetsTest : public ::testing::Test {
 protected:
  EngineWindowPresetsTest() {
    // Builds a GEE sample and the tool folders, and stubs the drive list to D: with no running
    // servers or command output. It then clicks the first installation under the drive row, so the
    // page has a folder, and opens the preset tab.
    BuildSampleInstallation("D:\\Mir\\", kGee);
    PrepareToolFolders(tool.path());
    values.toolDir = tool.path();
    engine.drives = [] { return std::vector<std::string>{"D:"}; };
    engine.refreshRunningPaths = [] { return std::string(); };
    engine.runCommand = [](const std::string&) { return std::string(); };
    window = std::make_unique<EngineWindow>(context, engine);
    window->show();
    auto* list = Control<QTreeWidget>(window.get(), "引擎配置目录列表");
    emit list->itemClicked(list->topLevelItem(0)->child(0), 0);
    Control<QTabWidget>(window.get(), "引擎配置选择夹")->setCurrentIndex(kPresetConfigTab);
  }

  QWidget* Named(const char* name) { return Control(window.get(), name); }
  QLineEdit* Box(const char* name) {
    return Control<QLineEdit>(window.get(), (std::string("引擎_配置_") + name).c_str());
  }
  void Click(const char* name) { QTest::mouseClick(Control<QPushButton>(window.get(), name), Qt::LeftButton); }
  std::string Item(const char* file, const char* section, const char* key) {
    // "缺" is passed as the fallback value, so a missing key reads back differently from an empty
    // one.
    return ReadItem(drive / (std::string("Mir/") + file), section, key, "缺");
  }

  test::TempDrive drive;
  test::TempDir tool;
  ToolValues values;
  test::ScriptedUi ui;
  AppContext context{values, ui};
  EngineContext engine;
  std::unique_ptr<EngineWindow> window;
};

TEST_F(EngineWindowPresetsTest, TheControlsSitOnThePresetPage) {
  QWidget* page = window->TabPage(kPresetConfigTab);
  // Every control must lie inside the preset tab's page, not just somewhere in the window.
  for (const char* name : {"引擎_配置_选择预设", "引擎_配置_保存预设", "引擎_配置_清理数据", "引擎_配置_数据备份",
                           "引擎_封速阈值", "引擎_一键智能封速", "引擎_新GOM一键智能设置"})
    EXPECT_TRUE(page->isAncestorOf(Named(name))) << name;
}

TEST_F(EngineWindowPresetsTest, ABuiltInPresetLoadsIntoTheBoxesTheFamilyEnables) {
  // This box is disabled for GEE, so its "旧" must survive the load: loading a preset skips boxes
  // the family disables.
  Box("登录服务器WEB端口")->setText("旧");
  auto* presets = Control<QComboBox>(window.get(), "引擎_配置_选择预设");
  presets->showPopup();
  presets->hidePopup();
  ASSERT_GE(presets->count(), 1);
  emit presets->activated(0);  // 默认
  EXPECT_EQ(Box("登录网关端口1")->text(), "7000");
  EXPECT_EQ(Box("游戏网关连接1")->text(), "7012");    // enabled for GEE系
  EXPECT_EQ(Box("登录服务器WEB端口")->text(), "旧");  // disabled for GEE系
  EXPECT_EQ(Box("游戏网关端口8")->text(), "7011");
}

TEST_F(EngineWindowPresetsTest, SaveAndLoadBackThroughTheWindow) {
  Box("登录网关端口1")->setText("9000");
  ui.textAnswers.push_back("窗口");
  Click("引擎_配置_保存预设");
  // Saving writes 预设配置/窗口.引擎预设 under the tool folder, keeping the box values in section 引擎配置.
  EXPECT_EQ(ReadItem(tool / "预设配置/窗口.引擎预设", "引擎配置", "登录网关端口1"), "9000");
  Box("登录网关端口1")->setText("1");
  auto* presets = Control<QComboBox>(window.get(), "引擎_配置_选择预设");
  presets->showPopup();
  presets->hidePopup();
  const int index = presets->findText(QStringLiteral("窗口"));
  // Index 0 is the built-in 默认, so the saved preset must come after it.
  ASSERT_GT(index, 0);
  emit presets->activated(index);
  EXPECT_EQ(Box("登录网关端口1")->text(), "9000");
}

TEST_F(EngineWindowPresetsTest, TheBackupCheckReachesTheWriter) {
  // With backup checked, a write sets AutoStart=1 in BackConfig.txt and creates 数据备份; once
  // unchecked, the next write leaves no BackConfig.txt behind.
  Control<QAbstractButton>(window.get(), "引擎_配置_数据备份")->setChecked(true);
  Click("引擎_配置_写入配置");
  EXPECT_EQ(Item("BackConfig.txt", "Setup", "AutoStart"), "1");
  EXPECT_TRUE(std::filesystem::is_directory(drive / "Mir/数据备份"));
  Control<QAbstractButton>(window.get(), "引擎_配置_数据备份")->setChecked(false);
  Click("引擎_配置_写入配置");
  EXPECT_FALSE(std::filesystem::exists(drive / "Mir/BackConfig.txt"));
}

}  // namespace
}  // namespace qx
