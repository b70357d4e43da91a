// The micro-client configuration panel: its controls by name, a micro-client shown, the
// tools and writes clicked.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "common/profile/profile_file.h"
#include "common/ui/hover_tip.h"
#include "common/ui/number_box.h"
#include "gui_test_support.h"
#include "microclient/micro_preset.h"
#include "microclient/ui/micro_panel_widget.h"
#include "support/micro_clients.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

// panel is declared last, so it is destroyed before the context, UI and folders it was built from.
class MicroPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    // The built-in preset must exist before the panel is built. A fatal failure here makes gtest
    // skip the test body.
    ASSERT_TRUE(WriteBuiltInMicroClientPreset(tool.path()));
    context.toolDir = tool.path();
    context.drives = [] { return std::vector<DriveInfo>{{"D:", DriveKind::kFixed}}; };
    context.localIp = [] { return std::string("8.8.8.8"); };
    drive.Write("16周年/Data/.keep", "");
    drive.Write("16周年/Map/.keep", "");
    panel = std::make_unique<MicroPanelWidget>(context, ui);
  }
  // The kind doubles as the folder name; for example, Show("GOM") makes the client under "GOM" and
  // shows "D:\\GOM".
  void Show(const char* kind) {
    test::MakeMicroClient(drive, kind, kind);
    panel->ShowMicroClient(std::string("D:\\") + kind);
  }
  QLineEdit* Box(const char* name) { return test::Control<QLineEdit>(panel.get(), name); }
  QComboBox* Combo(const char* name) { return test::Control<QComboBox>(panel.get(), name); }
  QPushButton* Button(const char* name) { return test::Control<QPushButton>(panel.get(), name); }
  QTreeWidget* Tree() { return test::Control<QTreeWidget>(panel.get(), "微端_多机_树形框"); }

  test::TempDir tool;
  test::TempDrive drive;
  test::ScriptedUi ui;
  MicroContext context;
  std::unique_ptr<MicroPanelWidget> panel;
};

// The loop only looks each name up, so it relies on test::Control to report a name that has no
// control.
TEST_F(MicroPanelTest, EveryControlByNameWithTheCandidatesAndTheOffsetTip) {
  for (const char* name : {"微端_配置选择夹",       "微端配置_微端目录",   "微端配置_微端类型",  "微端配置_微端密码",
                           "微端配置_客户端文件夹", "微端配置_补丁文件夹", "微端配置_补丁",      "微端配置_IP",
                           "微端配置_外网IP",       "微端配置_服务器端口", "微端配置_微端端口",  "微端配置_列表端口",
                           "微端配置_网关文本",     "微端配置_端口修改值", "微端配置_修改端口",  "微端配置_检测端口",
                           "微端配置_选择预设",     "微端配置_保存预设",   "微端配置_写入配置",  "微端_多机_树形框",
                           "微端_多机_做网关",      "微端_多机_做程序",    "微端配置_多机_添加", "微端配置_多机_删除",
                           "微端配置_写入配置_多机"})
    test::Control(panel.get(), name);
  EXPECT_TRUE(Box("微端配置_微端类型")->isReadOnly());
  EXPECT_EQ(Combo("微端配置_微端密码")->count(), 8);
  EXPECT_EQ(Combo("微端配置_微端密码")->itemText(7).toStdString(), "WQBT9");
  ASSERT_EQ(Combo("微端配置_客户端文件夹")->count(), 1);
  EXPECT_EQ(Combo("微端配置_客户端文件夹")->itemText(0).toStdString(), "D:\\16周年\\");
  auto* tip = Box("微端配置_端口修改值")->findChild<HoverTip*>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->text().toStdString(), kNumberBoxTip);
  EXPECT_TRUE(test::Control<QCheckBox>(panel.get(), "微端_多机_做网关")->isChecked());
  EXPECT_TRUE(test::Control<QCheckBox>(panel.get(), "微端_多机_做程序")->isChecked());
  EXPECT_EQ(test::Control<QTabWidget>(panel.get(), "微端_配置选择夹")->count(), 2);
}

TEST_F(MicroPanelTest, AGomMicroClientFillsBothPages) {
  auto* tabs = test::Control<QTabWidget>(panel.get(), "微端_配置选择夹");
  tabs->setCurrentIndex(1);
  Show("GOM");
  EXPECT_EQ(Box("微端配置_微端目录")->text().toStdString(), "D:\\GOM\\");
  EXPECT_EQ(Box("微端配置_微端类型")->text().toStdString(), "GOM");
  EXPECT_EQ(Combo("微端配置_微端密码")->currentText().toStdString(), "RoadToSky");
  EXPECT_EQ(Combo("微端配置_客户端文件夹")->currentText().toStdString(), "D:\\16周年\\");
  EXPECT_EQ(Box("微端配置_IP")->text().toStdString(), "1.2.3.4");
  EXPECT_TRUE(Button("微端配置_外网IP")->isEnabled());
  EXPECT_NE(test::Control<QPlainTextEdit>(panel.get(), "微端配置_网关文本")->toPlainText().indexOf("1.2.3.4:9100"), -1);
  EXPECT_EQ(tabs->currentIndex(), 1) << "GOM keeps the layout page";
  ASSERT_EQ(Tree()->topLevelItemCount(), 2);
  EXPECT_EQ(Tree()->topLevelItem(1)->text(3).toStdString(), "默认");
}

// A LEG client switches the tabs to page 0 and disables the IP, 外网IP, password and gate text,
// while the patch button stays usable.
TEST_F(MicroPanelTest, ASingleProgramKindDisablesWhatItLacksAndShowsPageZero) {
  auto* tabs = test::Control<QTabWidget>(panel.get(), "微端_配置选择夹");
  tabs->setCurrentIndex(1);
  Show("LEG");
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_FALSE(Box("微端配置_IP")->isEnabled());
  EXPECT_FALSE(Button("微端配置_外网IP")->isEnabled());
  EXPECT_FALSE(Combo("微端配置_微端密码")->isEnabled());
  EXPECT_TRUE(Button("微端配置_补丁")->isEnabled());
  EXPECT_FALSE(test::Control<QPlainTextEdit>(panel.get(), "微端配置_网关文本")->isEnabled());
}

TEST_F(MicroPanelTest, PortToolsPasswordAndAddress) {
  Show("GOM");
  // The offset is added to the ports: with -100, the server port goes from 9100 to 9000 and the
  // list port from 8000 to 7900.
  Box("微端配置_端口修改值")->setText("-100");
  Button("微端配置_修改端口")->click();
  EXPECT_EQ(Box("微端配置_服务器端口")->text().toStdString(), "9000");
  EXPECT_EQ(Box("微端配置_列表端口")->text().toStdString(), "7900");
  QComboBox* password = Combo("微端配置_微端密码");
  password->setCurrentIndex(0);
  // setCurrentIndex never emits activated, so the signal is emitted by hand to run the panel's
  // handler for entry 0.
  emit password->activated(0);
  const QString random = password->currentText();
  EXPECT_EQ(random.size(), 10);
  EXPECT_NE(random, QStringLiteral("随机生成"));
  Button("微端配置_外网IP")->click();
  EXPECT_EQ(Box("微端配置_IP")->text().toStdString(), "8.8.8.8");
}

TEST_F(MicroPanelTest, PresetsDropDownLoadAndSave) {
  Show("GEE");
  QComboBox* presets = Combo("微端配置_选择预设");
  // The popup is opened and closed before counting, so the preset list is expected to be filled by
  // then; it holds only the preset written in SetUp.
  presets->showPopup();
  presets->hidePopup();
  ASSERT_EQ(presets->count(), 1);
  // The port is set to 1 so that loading the preset visibly puts 9100 back.
  Box("微端配置_服务器端口")->setText("1");
  emit presets->activated(0);
  EXPECT_EQ(Box("微端配置_服务器端口")->text().toStdString(), "9100");
  EXPECT_EQ(Combo("微端配置_微端密码")->currentText().toStdString(), "KupT7");
  EXPECT_EQ(test::Control<QPlainTextEdit>(panel.get(), "微端配置_网关文本")->toPlainText().toStdString(),
            ";微端IP:微端端口 关键字\n");
  // The scripted UI answers the next text prompt with "三区", which becomes the preset file name
  // under 预设配置; the prompt offers the shown kind GEE as the default.
  ui.textAnswers.push_back("三区");
  Button("微端配置_保存预设")->click();
  EXPECT_EQ(ui.prompts.back(), "是否保存预设？\r\n输入保存的名称 [GEE]");
  EXPECT_EQ(ReadItem(tool.path() + "/预设配置/三区.微端预设", "微端配置", "默认密码"), "KupT7");
}

TEST_F(MicroPanelTest, WriteConfigurationAndTheGateText) {
  Show("GOM");
  Box("微端配置_服务器端口")->setText("9200");
  // Writing puts the server port into UpdateServer\\Config.ini [Setup] ServerPort and rewrites
  // !serverinfo.txt in GBK. The PAK question is asked once.
  Button("微端配置_写入配置")->click();
  EXPECT_EQ(ReadItem("D:\\GOM\\UpdateServer\\Config.ini", "Setup", "ServerPort"), "9200");
  EXPECT_EQ(test::ReadGbk(drive, "GOM/UpdateGate/!serverinfo.txt").substr(0, 1), ";");
  EXPECT_NE(test::ReadGbk(drive, "GOM/UpdateGate/!serverinfo.txt").find("\r\n1.2.3.4:9200"), std::string::npos)
      << "lines end in CR LF in the file";
  EXPECT_EQ(ui.questions, std::vector<std::string>{"微端管理: 是否根据客户端和补丁重写PAK"});
}

TEST_F(MicroPanelTest, LayoutRowsAddRemoveGateAndWrite) {
  Show("GOM");
  // Row 1 is current, so the added row comes after it with that row's IP, 1.2.3.4.
  Tree()->setCurrentItem(Tree()->topLevelItem(1));
  Button("微端配置_多机_添加")->click();
  ASSERT_EQ(Tree()->topLevelItemCount(), 3);
  EXPECT_EQ(Tree()->topLevelItem(2)->text(0).toStdString(), "1.2.3.4");
  Tree()->topLevelItem(2)->setText(0, QStringLiteral("2.2.2.2"));
  Tree()->topLevelItem(0)->setText(0, QStringLiteral("5.5.5.5"));
  auto* gate = test::Control<QCheckBox>(panel.get(), "微端_多机_做网关");
  gate->click();  // unchecked: nothing
  EXPECT_EQ(Tree()->topLevelItem(0)->text(0).toStdString(), "5.5.5.5");
  gate->click();
  EXPECT_EQ(Tree()->topLevelItem(0)->text(0).toStdString(), "0.0.0.0");
  Button("微端配置_写入配置_多机")->click();
  EXPECT_EQ(drive.Read("GOM/UpdateGate/!addrtable.txt"), "127.0.0.1\r\n1.2.3.4\r\n2.2.2.2\r\n");
  // With no current item, 删除 still removes a row (3 to 2), and the next press stops at two rows.
  Tree()->setCurrentItem(nullptr);
  Button("微端配置_多机_删除")->click();
  EXPECT_EQ(Tree()->topLevelItemCount(), 2);
  Button("微端配置_多机_删除")->click();
  EXPECT_EQ(Tree()->topLevelItemCount(), 2) << "gate and one server stay";
}

TEST_F(MicroPanelTest, PatchFinderWithoutAListSaysSo) {
  Show("996");
  // The 996 client has no pak.txt, so the patch button only reports the missing path through the
  // scripted UI.
  Button("微端配置_补丁")->click();
  EXPECT_EQ(ui.messages, std::vector<std::string>{"微端管理: 找不到：D:\\996\\pak.txt"});
}

}  // namespace
}  // namespace qx
