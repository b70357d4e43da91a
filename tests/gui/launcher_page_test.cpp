// The "预设登录器" page inside the engine configuration window.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <filesystem>

#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "common/ui/hover_tip.h"
#include "common/ui/qt_text.h"
#include "launcher/ui/launcher_panel.h"
#include "sample_engine_window.h"

namespace qx {
namespace {

using test::Control;

// The backup folder and the desktop callback are set before OpenWindow, so the window sees them
// from its first read.
class LauncherPageTest : public test::SampleEngineWindow {
 protected:
  LauncherPageTest() {
    std::filesystem::create_directories(drive / "工具/登录器备份");
    engine.desktopFolder = [this] { return drive / "桌面"; };
    OpenWindow();
  }

  // Prefixes "引擎_登录器_" to the short name. T defaults to QWidget for checks that only need the tip.
  template <typename T = QWidget>
  T* Named(const char* name) {
    return Control<T>(window.get(), (std::string("引擎_登录器_") + name).c_str());
  }
  QLineEdit* Box(const char* name) { return Named<QLineEdit>(name); }
  QComboBox* Combo(const char* name) { return Named<QComboBox>(name); }
  QAbstractButton* Check(const char* name) { return Named<QAbstractButton>(name); }
  void ChooseServer() {
    ui.folderAnswers.push_back("D:\\Mir");
    QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_选择版本目录"), Qt::LeftButton);
  }
  void OpenLauncherPage() { Control<QTabWidget>(window.get(), "引擎配置选择夹")->setCurrentIndex(kLauncherTab); }
  std::string LauncherItem(const char* key) {
    return ReadItem(drive / "Mir/登录器/Config.ini", "Setup", key, "<none>");
  }
};

// The seven list combos are filled from the empty backup folder, so they have no items, yet typed
// texts survive opening the page. The count box shows the file's empty value: the clamping applies
// to edits, not to reads. "启动文字" is disabled for the recognised family, and switching to old GOM
// while the page is shown enables it.
TEST_F(LauncherPageTest, OpeningThePageReadsTheLauncherAndPreparesTheLists) {
  ChooseServer();
  Combo("皮肤")->setEditText("D:\\我的.skin");
  OpenLauncherPage();
  for (const char* name : {"启动文字", "启动背景", "LOGO", "皮肤", "鼠标光标", "默认列表", "备用列表"})
    EXPECT_EQ(Combo(name)->count(), 0) << name;
  EXPECT_EQ(Combo("皮肤")->currentText(), "D:\\我的.skin") << "texts stay";
  EXPECT_EQ(Combo("登录密码")->currentText(), "KupT7");
  EXPECT_EQ(Box("多开数量")->text(), "") << "a read is shown as read, not clamped";
  EXPECT_TRUE(Check("关闭所有游戏")->isChecked());
  EXPECT_FALSE(Combo("启动文字")->isEnabled());
  Control<QTabBar>(window.get(), "引擎_选择夹")->setCurrentIndex(kOldGom);
  EXPECT_TRUE(Combo("启动文字")->isEnabled()) << "a family chosen while the page is shown";

  // Backup files added later appear only after the page is left and shown again. LOGO items are
  // full backslash paths, and list lines lose their CRLF.
  drive.Write("工具/登录器备份/b.ico", "");
  drive.Write("工具/登录器备份/默认列表.TXT", "http://a/1.txt\r\n");
  Control<QTabWidget>(window.get(), "引擎配置选择夹")->setCurrentIndex(kHomeTab);
  OpenLauncherPage();
  ASSERT_EQ(Combo("LOGO")->count(), 1);
  EXPECT_EQ(Combo("LOGO")->itemText(0), "D:\\工具\\登录器备份\\b.ico");
  EXPECT_EQ(Combo("默认列表")->itemText(0), "http://a/1.txt");
  // After the lists are re-read, the login password shows the first of the four passwords, which
  // is "RoadToSky" in the order below.
  EXPECT_EQ(Combo("登录密码")->currentText(), "RoadToSky");
  QStringList passwords;
  for (int i = 0; i < Combo("微端密码")->count(); ++i) passwords << Combo("微端密码")->itemText(i);
  EXPECT_EQ(passwords, (QStringList{"RoadToSky", "KupT7", "Q3R6", "LzzP9"}));
}

// The count stays within 1..8. Typing "1" then "2" gives 12, which becomes 8, and "0" becomes 1.
// The arrows step on key release and stop at the bounds, and one wheel notch towards the user
// takes 8 down to 7.
TEST_F(LauncherPageTest, TheClientCountStaysInRangeAndStepsWithWheelAndArrows) {
  QLineEdit* count = Box("多开数量");
  count->clear();
  QTest::keyClicks(count, "12");
  EXPECT_EQ(count->text(), "8");
  count->setText("0");
  EXPECT_EQ(count->text(), "1");
  QTest::keyRelease(count, Qt::Key_Down);
  EXPECT_EQ(count->text(), "1");
  count->setText("7");
  QTest::keyRelease(count, Qt::Key_Up);
  EXPECT_EQ(count->text(), "8");
  QTest::keyRelease(count, Qt::Key_Up);
  EXPECT_EQ(count->text(), "8");
  // One notch down: the angle delta is -120 on y, with no pixel delta, no buttons, no modifiers,
  // no scroll phase and no inversion.
  QWheelEvent towards(QPointF(2, 2), count->mapToGlobal(QPointF(2, 2)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
  QApplication::sendEvent(count, &towards);
  EXPECT_EQ(count->text(), "7");
  ASSERT_NE(count->findChild<HoverTip*>(), nullptr);
  EXPECT_EQ(count->findChild<HoverTip*>()->text(), "滚轮、↑↓、可调整");
}

// The server's single launcher item stays the only item whatever folder is chosen. A chooser with
// no reply gives a notice and a prompt with the same text. A chosen or activated path shows with a
// trailing backslash.
TEST_F(LauncherPageTest, TheLauncherFolderComesFromTheListOrTheFolderChooser) {
  ChooseServer();
  auto* launcher = Control<QComboBox>(window.get(), "引擎_当前登录器");
  ASSERT_EQ(launcher->count(), 1);
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_选择登录器目录"), Qt::LeftButton);
  EXPECT_EQ(ui.notices.back(), "请选择登录器目录");
  EXPECT_EQ(ui.prompts.back(), "请选择登录器目录");
  ui.folderAnswers.push_back("D:\\别处");
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_选择登录器目录"), Qt::LeftButton);
  EXPECT_EQ(launcher->currentText(), "D:\\别处\\");
  EXPECT_EQ(launcher->count(), 1) << "the item list stays";
  // The item is renamed without a backslash to show that activation adds one: "D:\Mir\登录器" is
  // shown as "D:\Mir\登录器\".
  launcher->setItemText(0, "D:\\Mir\\登录器");
  emit launcher->activated(0);
  EXPECT_EQ(launcher->currentText(), "D:\\Mir\\登录器\\");
}

// With TCP list checked, the port 7000 is parsed from the list URL into 主TCP端口. UpdateThreadCount
// 60 and SaveFilePath, taken from the fixture's desktop folder, are written although they are not
// on the page.
TEST_F(LauncherPageTest, WritesThePageAndReadsItBack) {
  ChooseServer();
  OpenLauncherPage();
  Box("补丁目录")->setText("补丁");
  Box("登录器名")->setText("我的登录器");
  Box("多开数量")->setText("3");
  Combo("默认列表")->setEditText("http://10.0.0.5:7000/list.txt");
  Check("TCP列表")->setChecked(true);
  Check("企业微端")->setChecked(true);
  QTest::mouseClick(Named<QPushButton>("写入登录器配置"), Qt::LeftButton);
  EXPECT_EQ(ui.notices.back(), "完成");
  EXPECT_EQ(LauncherItem("Resources目录"), "补丁");
  EXPECT_EQ(LauncherItem("主TCP端口"), "7000");
  EXPECT_EQ(LauncherItem("UpdateThreadCount"), "60");
  EXPECT_EQ(LauncherItem("SaveFilePath"), "D:\\桌面");

  // The page is changed and the file is edited behind it. Reading back restores the name and the
  // checkbox from the file and shows the file's 配置文件 value as the default list.
  Box("登录器名")->setText("");
  Check("企业微端")->setChecked(false);
  WriteItem(drive / "Mir/登录器/Config.ini", "Setup", "配置文件", "http://b/2.txt");
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_配置_读取登录器配置"), Qt::LeftButton);
  EXPECT_EQ(Box("登录器名")->text(), "我的登录器");
  EXPECT_TRUE(Check("企业微端")->isChecked());
  EXPECT_EQ(Combo("默认列表")->currentText(), "http://b/2.txt");
}

TEST_F(LauncherPageTest, QuickFillTakesTheZoneName) {
  ChooseServer();
  OpenLauncherPage();
  Combo("默认列表")->setEditText("http://IP:端口/列表.txt");
  QTest::mouseClick(Named<QPushButton>("快速填入"), Qt::LeftButton);
  EXPECT_EQ(Box("登录器名")->text(), "QX测试区") << "no zone number to remove";
  EXPECT_EQ(Box("微端目录")->text(), "QX测试区[微端]");
  EXPECT_EQ(Combo("默认列表")->currentText(), "http://IP:端口/QX测试区.txt");
}

TEST_F(LauncherPageTest, EveryControlIsThereWithItsCaptionAndTip) {
  const std::pair<const char*, const char*> checks[] = {{"微端开关", "微端开关"},
                                                        {"TCP列表", "使用TCP列表"},
                                                        {"默认分辨率", "默认 1024*768"},
                                                        {"新GOM修改图标", "修改图标"},
                                                        {"遍历MAP", "遍历重写MAP"},
                                                        {"修改文件客户端", "修改文件路径"},
                                                        {"LF窗口图标", "LF窗口图标"},
                                                        {"默认数字单位", "LF默认单位"},
                                                        {"默认背包对比", "LF默认对比"},
                                                        {"企业微端", "LF企业微端"},
                                                        {"关闭所有游戏", "LF关闭游戏"},
                                                        {"3122", "3122"},
                                                        {"OK", "OK"},
                                                        {"BOX", "BOX"},
                                                        {"MIR2", "MIR2"},
                                                        {"宏图", "宏图"},
                                                        {"AK", "AK"},
                                                        {"LG", "LG"}};
  for (const auto& [name, caption] : checks) EXPECT_EQ(Check(name)->text(), QString::fromUtf8(caption)) << name;
  for (const char* name : {"补丁目录", "登录器名", "微端目录", "文件客户端", "宏图账号"}) EXPECT_NE(Box(name), nullptr);
  // A null control or a missing tip yields an empty string, so a wrong name shows up as a mismatch
  // instead of a crash.
  const auto tip = [](QObject* control) {
    const HoverTip* hover = control ? control->findChild<HoverTip*>() : nullptr;
    return hover ? hover->text() : QString();
  };
  EXPECT_EQ(tip(Named("快速填入")), "自动识别版本名字，快速填入修改 名字 微端 列表，需选择版本目录");
  EXPECT_EQ(tip(Check("修改文件客户端")), "data.txt\r\nmap.txt\r\npak.txt\r\nwzl.txt");
  EXPECT_EQ(tip(Check("TCP列表")), "例：http://IP:端口/文件.txt\r\n自动根据所选择，解析成对应的列表格式TCP或非TCP");
  auto* brands = Control<QGroupBox>(window.get(), "分组框EX15");
  EXPECT_EQ(brands->title(), "GOM配置器选择");
  EXPECT_TRUE(tip(brands).startsWith("可以写入多个配置器的配置"));
  auto* gee = Control<QGroupBox>(window.get(), "分组框EX16");
  EXPECT_EQ(gee->title(), "GEE系配置器设置");
  EXPECT_TRUE(tip(gee).endsWith("没有配置背包对比会写入默认配置"));
  // Readable at the window's default size: nothing is squeezed below what it needs.
  OpenLauncherPage();
  // Events are processed so that the layout is applied before widths are compared with the size
  // hints.
  QApplication::processEvents();
  for (QAbstractButton* control : window->launcherPanel()->findChildren<QAbstractButton*>()) {
    EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_GE(control->width(), control->minimumSizeHint().width()) << control->objectName().toStdString();
  }
}

// The record is 2886 zero bytes. Byte 50 holds the name length with the GBK name from 51, byte 390
// the client count, and byte 2865 the length of the folder name "abc" that starts at 2866. The
// cursor is read from 登录器参数/<folder>/<launcher name>/Config.ini.
TEST_F(LauncherPageTest, NewGomShowsTheRecordAndWritesItBack) {
  std::string record(2886, '\0');
  const std::string name = Utf8ToGbk("旧名字");
  // "旧名字" is three characters of two GBK bytes each, so the length byte is 6.
  record[50] = static_cast<char>(name.size());
  record.replace(51, name.size(), name);
  record[390] = 2;
  record[2865] = 3;
  record.replace(2866, 3, "abc");
  drive.Write("Mir/登录器/LoginConfig.DB", record);
  drive.Write("Mir/登录器/登录器参数/abc/我的登录器/Config.ini", Utf8ToGbk("[Setup]\r\n游戏光标=我的.cur\r\n"));
  ChooseServer();
  OpenLauncherPage();
  Control<QTabBar>(window.get(), "引擎_选择夹")->setCurrentIndex(kNewGom);
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_配置_读取登录器配置"), Qt::LeftButton);
  EXPECT_EQ(Box("登录器名")->text(), "旧名字");
  EXPECT_EQ(Box("多开数量")->text(), "2");
  EXPECT_EQ(Combo("鼠标光标")->currentText(), "我的.cur");

  Box("登录器名")->setText("新名字");
  Box("多开数量")->setText("6");
  QTest::mouseClick(Named<QPushButton>("写入登录器配置"), Qt::LeftButton);
  EXPECT_EQ(ui.notices.back(), "完成");
  const std::string written = drive.Read("Mir/登录器/LoginConfig.DB");
  // Writing keeps the record size and changes only the name, its length byte and the count byte.
  ASSERT_EQ(written.size(), record.size());
  // The length byte is read as unsigned, so a value above 127 is not taken as negative.
  EXPECT_EQ(GbkToUtf8(written.substr(51, static_cast<unsigned char>(written[50]))), "新名字");
  EXPECT_EQ(written[390], 6);
  EXPECT_EQ(written.substr(2865), record.substr(2865)) << "ParamFolderName is read only";
}

}  // namespace
}  // namespace qx
