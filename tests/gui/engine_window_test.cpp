#include "engine_window/ui/engine_window.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>

#include "common/files/file_ops.h"
#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "common/ui/hover_tip.h"
#include "common/ui/number_box.h"
#include "common/ui/qt_text.h"
#include "engine/engine_family.h"
#include "engine/page_controls.h"
#include "engine/sample_installation.h"
#include "engine/ui/preset_config_panel.h"
#include "gui_test_support.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::Control;

// The window over a sample installation on D:\Mir\, with the console's port table given.
class EngineWindowTest : public ::testing::Test {
 protected:
  explicit EngineWindowTest(int family = kGee) {
    std::filesystem::create_directory(drive / "Mir");
    // The running list names this server's M2Server.exe, so its tree row gets the running colour.
    // runCommand returns the netstat field only for "netstat -ano", so a test sets that field
    // before checking ports.
    BuildSampleInstallation("D:\\Mir\\", family);
    values.localIp = "8.8.4.4";
    engine.drives = [] { return std::vector<std::string>{"D:"}; };
    engine.refreshRunningPaths = [] { return std::string("D:\\Mir\\Mir200\\M2Server.exe\r\n"); };
    engine.runCommand = [this](const std::string& command) { return command == "netstat -ano" ? netstat : ""; };
    window = std::make_unique<EngineWindow>(context, engine);
    window->show();
  }

  QLineEdit* Box(const char* name) { return Control<QLineEdit>(window.get(), (std::string("引擎_配置_") + name).c_str()); }
  QAbstractButton* Check(const char* name) {
    return Control<QAbstractButton>(window.get(), (std::string("引擎_配置_") + name).c_str());
  }
  void Click(const char* name) {
    QTest::mouseClick(Control<QPushButton>(window.get(), (std::string("引擎_配置_") + name).c_str()), Qt::LeftButton);
  }
  void DropFolder(const std::string& hostPath) {
    // One local-file URL is carried; the enter event is sent before the drop, in the order a real
    // drag delivers them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(ToQ(hostPath))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
  }
  void OpenPresetPage() { Control<QTabWidget>(window.get(), "引擎配置选择夹")->setCurrentIndex(kPresetConfigTab); }
  std::string Item(const char* file, const char* section, const char* key) {
    return ReadItem(drive / (std::string("Mir/") + file), section, key);
  }

  test::TempDrive drive;
  ToolValues values;
  test::ScriptedUi ui;
  AppContext context{values, ui};
  EngineContext engine;
  std::string netstat;
  std::unique_ptr<EngineWindow> window;
};

TEST_F(EngineWindowTest, ListsTheServersOfEachDriveWithTheirRunningColour) {
  EXPECT_EQ(window->windowTitle(), "引擎配置");
  EXPECT_EQ(window->objectName(), "引擎配置");
  auto* list = Control<QTreeWidget>(window.get(), "引擎配置目录列表");
  ASSERT_EQ(list->topLevelItemCount(), 1);
  QTreeWidgetItem* header = list->topLevelItem(0);
  EXPECT_EQ(header->text(0), "盘符：D:");
  ASSERT_EQ(header->childCount(), 1);
  EXPECT_EQ(header->child(0)->text(0), "D:\\Mir\\");
  // The row takes kRunningColour because the stubbed running list contains its M2Server.exe.
  EXPECT_EQ(header->child(0)->foreground(0).color().rgba(), kRunningColour);
  const QStringList pages = {"首页", "预设配置", "预设登录器", "生成列表", "扩展功能", "预设内挂"};
  auto* tabs = Control<QTabWidget>(window.get(), "引擎配置选择夹");
  ASSERT_EQ(tabs->count(), pages.size());
  for (int i = 0; i < tabs->count(); ++i) EXPECT_EQ(tabs->tabText(i), pages[i]);
  auto* family = Control<QTabBar>(window.get(), "引擎_选择夹");
  EXPECT_EQ(family->tabText(0), "老GOM");
  EXPECT_EQ(family->tabText(3), "996PC");

  // Clicking a header folds it; clicking the server chooses it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(header).center());
  EXPECT_FALSE(header->isExpanded());
  // The header must be expanded again before the child row can be clicked at its on-screen
  // position.
  header->setExpanded(true);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(header->child(0)).center());
  EXPECT_EQ(Control<QLineEdit>(window.get(), "引擎_当前选择目录")->text(), "D:\\Mir\\");
  // Choosing the server recognises its family from its files, and the family bar moves to kGee.
  EXPECT_EQ(family->currentIndex(), kGee);
}

TEST_F(EngineWindowTest, ADroppedFolderIsChosenAndRecognised) {
  // A dropped file is ignored and leaves the folder box empty; a dropped folder is shown with a
  // trailing backslash and fills the 登录器 combo.
  DropFolder(drive / "Mir/Mir200/M2Server.exe");  // a file: ignored
  EXPECT_EQ(Control<QLineEdit>(window.get(), "引擎_当前选择目录")->text(), "");
  DropFolder(drive / "Mir");
  EXPECT_EQ(Control<QLineEdit>(window.get(), "引擎_当前选择目录")->text(), "D:\\Mir\\");
  EXPECT_EQ(Control<QComboBox>(window.get(), "引擎_当前登录器")->currentText(), "D:\\Mir\\登录器\\");
  EXPECT_EQ(Control<QTabBar>(window.get(), "引擎_选择夹")->currentIndex(), kGee);
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(EngineWindowTest, TheFolderChooserTakesTheChosenFolder) {
  ui.folderAnswers.push_back("D:\\Mir");
  // The first click takes the queued "D:\Mir" and adds the trailing backslash; the second finds no
  // answer left and posts a notice with the prompt's text instead.
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_选择版本目录"), Qt::LeftButton);
  EXPECT_EQ(ui.prompts, std::vector<std::string>{"请选择版本目录"});
  EXPECT_EQ(Control<QLineEdit>(window.get(), "引擎_当前选择目录")->text(), "D:\\Mir\\");
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_选择版本目录"), Qt::LeftButton);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"请选择版本目录"});
}

TEST_F(EngineWindowTest, OpeningThePresetPageEnablesPerFamilyAndReadsTheServer) {
  DropFolder(drive / "Mir");
  auto* family = Control<QTabBar>(window.get(), "引擎_选择夹");
  // Going back to the home tab and reopening the preset page reapplies the enabling for the chosen
  // family: GEE-only gate controls, and web ports only for new GOM.
  for (int chosen : {kOldGom, kNewGom, kGee}) {
    Control<QTabWidget>(window.get(), "引擎配置选择夹")->setCurrentIndex(kHomeTab);
    family->setCurrentIndex(chosen);
    OpenPresetPage();
    const bool gee = chosen == kGee, newGom = chosen == kNewGom;
    EXPECT_EQ(Check("登录网关2")->isEnabled(), gee) << chosen;
    EXPECT_EQ(Box("登录网关端口2")->isEnabled(), gee) << chosen;
    EXPECT_EQ(Box("游戏网关连接8")->isEnabled(), gee) << chosen;
    EXPECT_EQ(Check("多线程网关")->isEnabled(), gee) << chosen;
    EXPECT_EQ(Check("日志服务器_UDP")->isEnabled(), gee) << chosen;
    EXPECT_EQ(Box("登录服务器WEB端口")->isEnabled(), newGom) << chosen;
    EXPECT_EQ(Box("游戏引擎服务器WEB端口")->isEnabled(), newGom) << chosen;
  }
  EXPECT_EQ(Box("区名")->text(), "QX测试区");
  EXPECT_EQ(Box("登录网关端口1")->text(), "7000");
  // Opening the preset page also set the server's paths, shown by GameDirectory and by the last
  // notice.
  EXPECT_EQ(Item("Config.ini", "GameConf", "GameDirectory"), "D:\\Mir\\") << "the paths were set";
  EXPECT_EQ(ui.notices.back(), "一键设置路径完成：D:\\Mir\\");
}

TEST_F(EngineWindowTest, WritesWhatTheBoxesHoldAndReadsItBack) {
  DropFolder(drive / "Mir");
  OpenPresetPage();
  Box("区名")->setText("新区");
  // The offset is added to every port, so 7000 becomes 7100. The write then spreads the boxes over
  // several files, 27400 landing in !GateList.ini.
  Box("端口修改值")->setText("100");
  Click("修改端口");
  EXPECT_EQ(Box("登录网关端口1")->text(), "7100");
  Click("写入配置");
  EXPECT_EQ(ui.notices.back(), "完成");
  EXPECT_EQ(Item("Config.ini", "GameConf", "GameName"), "新区");
  EXPECT_EQ(Item("LoginGate/Config.ini", "LoginGate", "GatePort"), "7100");
  EXPECT_EQ(Item("DBServer/!GateList.ini", "GateDBPort0", "1"), "27400");

  Box("登录网关端口1")->setText("1");
  // Reading re-reads the files, so the box shows the 7777 written straight into Config.ini, while
  // the zone name keeps the value written before.
  WriteItem(drive / "Mir/Config.ini", "LoginGate", "GatePort", "7777");
  Click("读取版本信息");
  EXPECT_EQ(Box("登录网关端口1")->text(), "7777");
  EXPECT_EQ(Box("区名")->text(), "新区");
}

TEST_F(EngineWindowTest, AZoneNameWithBytesThatAreNotGbkIsShownAsReplacementsAndWrittenBackUnchanged) {
  // The zone name holds a byte that GBK decoding cannot map, between valid text.
  const std::string zone = "QX\xFF" + Utf8ToGbk("区");
  WriteItem(drive / "Mir/Config.ini", "GameConf", "GameName", GbkToUtf8(zone));
  DropFolder(drive / "Mir");
  OpenPresetPage();
  // The stray byte is held as a lone surrogate, which Qt draws as U+FFFD.
  EXPECT_EQ(Box("区名")->text(), QString("QX") + QChar(0xDCFF) + QString("区"));
  // Writing must restore the original bytes, so the surrogate turns back into the same stray byte
  // in the CRLF-ended line.
  Click("写入配置");
  EXPECT_EQ(ui.notices.back(), "完成");
  EXPECT_NE(ReadBytes(drive / "Mir/Config.ini").find("GameName=" + zone + "\r\n"), std::string::npos);
}

TEST_F(EngineWindowTest, TheFolderBoxShowsAWholePathAtTheDefaultWidth) {
  ASSERT_EQ(window->width(), EngineWindow::kDefaultWidth);
  auto* box = Control<QLineEdit>(window.get(), "引擎_当前选择目录");
  // At the default window width, the folder box must be at least as wide as the pixel advance of
  // the typical server root.
  EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(ToQ(EngineWindow::kTypicalServerRoot)));
}

TEST_F(EngineWindowTest, CheckPortsColoursTheBoxes) {
  // Only port 7000 is listening, so the first login gate box is taken, 角色网关端口1 is free, and the
  // disabled web port box stays neutral.
  netstat = "  TCP    0.0.0.0:7000           0.0.0.0:0              LISTENING       1234\r\n";
  DropFolder(drive / "Mir");
  OpenPresetPage();
  Click("检测端口");
  EXPECT_EQ(Box("登录网关端口1")->palette().color(QPalette::Text).rgba(), kTakenColour);
  EXPECT_EQ(Box("角色网关端口1")->palette().color(QPalette::Text).rgba(), kFreeColour);
  EXPECT_EQ(Box("登录服务器WEB端口")->palette().color(QPalette::Text).rgba(), kNeutralColour) << "disabled";
}

TEST_F(EngineWindowTest, TheGateCountStaysInRangeAndStepsWithWheelAndArrows) {
  QLineEdit* count = Box("游戏网关数量");
  count->clear();
  // Typed input is clamped, so 12 becomes 8; text that is not a number becomes 1.
  QTest::keyClicks(count, "12");
  EXPECT_EQ(count->text(), "8");
  count->setText("abc");
  EXPECT_EQ(count->text(), "1");
  count->setText("3");
  // Releasing Up steps 3 to 4, and a wheel angle delta of -120 steps back to 3.
  QTest::keyRelease(count, Qt::Key_Up);
  EXPECT_EQ(count->text(), "4");
  QWheelEvent towards(QPointF(2, 2), count->mapToGlobal(QPointF(2, 2)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
  QApplication::sendEvent(count, &towards);
  EXPECT_EQ(count->text(), "3");
  QLineEdit* offset = Box("端口修改值");
  // The offset box allows negatives: Down from -1 gives -2.
  offset->setText("-1");
  QTest::keyRelease(offset, Qt::Key_Down);
  EXPECT_EQ(offset->text(), "-2");
  for (QLineEdit* box : {count, offset}) {
    ASSERT_NE(box->findChild<HoverTip*>(), nullptr);
    EXPECT_EQ(box->findChild<HoverTip*>()->text(), kNumberBoxTip);
  }
}

TEST_F(EngineWindowTest, TheDynamicAddressSwitchTogglesTheAddressBox) {
  DropFolder(drive / "Mir");
  OpenPresetPage();
  QTest::mouseClick(Check("动态IP"), Qt::LeftButton);
  EXPECT_EQ(Box("IP")->text(), "127.0.0.1");
  EXPECT_FALSE(Box("IP")->isEnabled());
  QTest::mouseClick(Check("动态IP"), Qt::LeftButton);
  EXPECT_EQ(Box("IP")->text(), "8.8.4.4");
  EXPECT_TRUE(Box("IP")->isEnabled());
}

TEST_F(EngineWindowTest, EveryControlOfThePageHasItsWidget) {
  EngineConfigPage page;
  // Walks the control table for a default page: box entries need a QLineEdit with that name, and
  // every other entry needs a button.
  for (const PageControl& control : ConfigPageControls(page)) {
    const QString name = ToQ(control.name);
    if (control.box)
      EXPECT_NE(window->findChild<QLineEdit*>(name), nullptr) << control.name;
    else
      EXPECT_NE(window->findChild<QAbstractButton*>(name), nullptr) << control.name;
  }
}

}  // namespace
}  // namespace qx
