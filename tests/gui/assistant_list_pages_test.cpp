// The "预设内挂" and "生成列表" pages and the launcher presets inside the engine
// configuration window.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <filesystem>

#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "common/ui/hover_tip.h"
#include "sample_engine_window.h"
#include "tool/tool_folders.h"

namespace qx {
namespace {

using test::Control;

class EnginePagesTest : public test::SampleEngineWindow {
 protected:
  // Each test starts with tool folders under D:\工具, the window open and D:\Mir chosen as the
  // version folder through the folder prompt, with the notices from that choice cleared.
  EnginePagesTest() {
    PrepareToolFolders("D:\\工具");
    OpenWindow();
    ui.folderAnswers.push_back("D:\\Mir");
    QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_选择版本目录"), Qt::LeftButton);
    ui.notices.clear();
  }

  template <typename T = QWidget>
  T* Named(const char* name) {
    return Control<T>(window.get(), name);
  }
  QListWidget* List(const char* name) { return Named<QListWidget>(name); }
  void OpenTab(int tab) { Named<QTabWidget>("引擎配置选择夹")->setCurrentIndex(tab); }
  void ChooseFamily(int family) { Named<QTabBar>("引擎_选择夹")->setCurrentIndex(family); }
  // Scrolls the row into view first, since a click at its rectangle lands only when the row is
  // visible in the viewport.
  void Click(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  // Counts of the page, control and default lists, in that order.
  std::vector<int> Sizes() {
    return {List("引擎_内挂_内挂页面")->count(), List("引擎_内挂_内挂控制")->count(),
            List("引擎_内挂_默认内挂")->count()};
  }
};

TEST_F(EnginePagesTest, AssistantListsFollowTheFamilyAndAClickToggles) {
  OpenTab(kAssistantTab);
  EXPECT_EQ(Sizes(), (std::vector<int>{12, 104, 112}));
  auto* tabs = Named<QTabWidget>("内挂配置选择夹");
  EXPECT_EQ(tabs->tabText(0), "M2内挂控制");
  EXPECT_EQ(tabs->tabText(1), "登录器默认内挂");
  QListWidget* control = List("引擎_内挂_内挂控制");
  EXPECT_EQ(control->item(19)->text(), "   隐藏尸体");
  Click(control, 19);
  EXPECT_EQ(control->item(19)->checkState(), Qt::Checked);
  Click(control, 19);
  EXPECT_EQ(control->item(19)->checkState(), Qt::Unchecked);
  // The third click leaves row 19 checked, but nothing is written, so returning to kGee rereads
  // the files and shows it unchecked; kNewGom has no lists at all.
  Click(control, 19);

  ChooseFamily(kOldGom);
  EXPECT_EQ(Sizes(), (std::vector<int>{10, 53, 52}));
  ChooseFamily(kNewGom);
  EXPECT_EQ(Sizes(), (std::vector<int>{0, 0, 0}));
  ChooseFamily(kGee);
  EXPECT_EQ(List("引擎_内挂_内挂控制")->item(19)->checkState(), Qt::Unchecked) << "read again from the files";
}

TEST_F(EnginePagesTest, AssistantWriteAndReadBack) {
  OpenTab(kAssistantTab);
  Named<QCheckBox>("引擎_内挂_允许内挂")->setChecked(true);
  Click(List("引擎_内挂_内挂控制"), 19);
  Named<QTabWidget>("内挂配置选择夹")->setCurrentIndex(1);
  Click(List("引擎_内挂_默认内挂"), 111);
  QTest::mouseClick(Named<QPushButton>("引擎_内挂_写入内挂配置"), Qt::LeftButton);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
  // Row 19 of the control list and the permit box are stored in !Setup.txt as ClientConfig19 and
  // StartGameAuxiliary, and row 111 of the default list in the launcher's Config.ini as
  // CheckedEx0.
  EXPECT_EQ(ReadItem(drive / "Mir/Mir200/!Setup.txt", "Setup", "ClientConfig19"), "1");
  EXPECT_EQ(ReadItem(drive / "Mir/Mir200/!Setup.txt", "Setup", "StartGameAuxiliary"), "1");
  EXPECT_EQ(ReadItem(drive / "Mir/登录器/Config.ini", "Setup", "CheckedEx0"), "1");

  // Leaving and reopening the page rereads the lists, and the inner tab stays on its second page.
  OpenTab(kHomeTab);
  OpenTab(kAssistantTab);
  EXPECT_EQ(List("引擎_内挂_内挂控制")->item(19)->checkState(), Qt::Checked);
  EXPECT_EQ(List("引擎_内挂_默认内挂")->item(111)->checkState(), Qt::Checked);
  EXPECT_EQ(List("引擎_内挂_内挂控制")->item(18)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Named<QTabWidget>("内挂配置选择夹")->currentIndex(), 1);
}

TEST_F(EnginePagesTest, AssistantPresetSavedAndLoaded) {
  OpenTab(kAssistantTab);
  Click(List("引擎_内挂_内挂页面"), 0);
  // Saves row 0 checked under the name 我的, then unchecks it so loading the preset visibly restores
  // it.
  ui.textAnswers = {"我的"};
  QTest::mouseClick(Named<QPushButton>("引擎_内挂_保存预设"), Qt::LeftButton);
  Click(List("引擎_内挂_内挂页面"), 0);
  auto* presets = Named<QComboBox>("引擎_内挂_选择预设");
  // The preset list is counted after its popup has been opened and closed, as a user would see it.
  presets->showPopup();
  presets->hidePopup();
  ASSERT_EQ(presets->count(), 1) << "no 默认 for this kind";
  emit presets->activated(0);
  EXPECT_EQ(List("引擎_内挂_内挂页面")->item(0)->checkState(), Qt::Checked);
}

TEST_F(EnginePagesTest, ServerListPreparesQuickFillsAndGenerates) {
  // The template is stored in GBK with CRLF; the editor shows the same text with LF breaks.
  drive.Write("工具/列表备份/默认模板.TXT", Utf8ToGbk("{名称}|{服务端IP}:{服务端端口}\r\n{微端IP}"));
  drive.Write("工具/列表备份/微端记录.TXT", "1.1.1.1\r\n");
  OpenTab(kServerListTab);
  auto* templates = Named<QComboBox>("引擎_列表_模板");
  EXPECT_EQ(templates->count(), 1);
  EXPECT_EQ(templates->currentText(), "默认模板.TXT");
  EXPECT_EQ(Named<QPlainTextEdit>("引擎_列表_文本")->toPlainText(), "{名称}|{服务端IP}:{服务端端口}\n{微端IP}");
  EXPECT_EQ(Named<QLineEdit>("引擎_列表_微端端口")->placeholderText(), "{微端端口}");
  auto* history = Named<QComboBox>("引擎_列表_微端记录");
  ASSERT_EQ(history->count(), 1);
  emit history->activated(0);
  EXPECT_EQ(Named<QLineEdit>("引擎_列表_微端IP")->text(), "1.1.1.1");
  EXPECT_EQ(Named<QPushButton>("引擎_列表_生成")->findChild<HoverTip*>()->text(), "自动替换模板内常量文字为所填写内容");

  // values.localIp is set before quick fill, which must at least fill the name box; the test then
  // sets its own name, address and port.
  values.localIp = "8.8.8.8";
  QTest::mouseClick(Named<QPushButton>("引擎_列表_快速填入"), Qt::LeftButton);
  EXPECT_FALSE(Named<QLineEdit>("引擎_列表_名称")->text().isEmpty());
  Named<QLineEdit>("引擎_列表_名称")->setText("一区");
  Named<QLineEdit>("引擎_列表_服务端IP")->setText("10.0.0.5");
  Named<QLineEdit>("引擎_列表_服务端端口")->setText("7000");
  // The folder answer D:\out yields out.txt at the drive root, holding the template with each
  // placeholder replaced, in GBK with CRLF.
  ui.folderAnswers.push_back("D:\\out");
  QTest::mouseClick(Named<QPushButton>("引擎_列表_生成"), Qt::LeftButton);
  EXPECT_EQ(drive.Read("out.txt"), Utf8ToGbk("一区|10.0.0.5:7000\r\n1.1.1.1"));
  EXPECT_EQ(ui.prompts.back(), "保存文件");
}

TEST_F(EnginePagesTest, LauncherPresetLoadsOnChoiceAndSaves) {
  OpenTab(kLauncherTab);
  auto* presets = Named<QComboBox>("引擎_登录器_选择预设");
  EXPECT_EQ(presets->findChild<HoverTip*>()->text(), "工具目录\\登录器备份可以放皮肤图片logo等，会自动加载供选择");
  EXPECT_EQ(Named<QPushButton>("引擎_登录器_保存预设")->findChild<HoverTip*>()->text(), "一共保存两套预设：GOM和GEE系");
  presets->showPopup();
  presets->hidePopup();
  ASSERT_GE(presets->count(), 1);
  EXPECT_EQ(presets->itemText(0), "默认");
  // Loading 默认 fills the client path and the KupT7 password; saving asks with the default name in
  // brackets and writes a GBK file under 工具/预设配置.
  emit presets->activated(0);
  EXPECT_EQ(Named<QLineEdit>("引擎_登录器_文件客户端")->text(), "D:\\16周年");
  EXPECT_EQ(Named<QComboBox>("引擎_登录器_登录密码")->currentText(), "KupT7");
  ui.textAnswers = {"GEE"};
  QTest::mouseClick(Named<QPushButton>("引擎_登录器_保存预设"), Qt::LeftButton);
  EXPECT_EQ(ui.prompts.back(), "是否保存预设？\r\n输入保存的名称 [GEE]");
  EXPECT_NE(GbkToUtf8(drive.Read("工具/预设配置/GEE.登录器预设")).find("客户端路径=D:\\16周年"), std::string::npos);
}

}  // namespace
}  // namespace qx
