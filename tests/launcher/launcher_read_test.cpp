// Reading a launcher folder into the "预设登录器" page.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine_family.h"
#include "launcher/launcher_folder.h"
#include "launcher/launcher_pages.h"
#include "launcher/launcher_reader.h"
#include "launcher_fixture.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

using test::Shown;

// `config` holds only the item lines; the test puts the `[Setup]` header in front of them.
struct ReadCase {
  const char* name;
  int family;
  const char* config;                           // Setup items of Config.ini
  std::function<void(LauncherPage&)> expected;  // applied to a fresh page
};

class LauncherRead : public ::testing::TestWithParam<ReadCase> {};

// Config.ini is written into the fake drive's launcher folder. The family alone decides which keys
// are read and which defaults fill the gaps.
TEST_P(LauncherRead, FillsTheControlsOfTheFamily) {
  test::LauncherDrive drive;
  drive.WriteLauncherFile("Config.ini", std::string("[Setup]\r\n") + GetParam().config);
  LauncherPage read, expected;
  ReadLauncherSettings(read, drive.launcherDir, GetParam().family);
  GetParam().expected(expected);
  EXPECT_EQ(Shown(read), Shown(expected));
}

// The same key can count for one family and not another. Old GOM reads LoadResMsg but not 游戏光标 or
// 配置文件, and Gee does the reverse.
INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherRead,
    ::testing::Values(
        ReadCase{"OldGomEveryItem", kOldGom,
                 "ResourcesDir=补丁\r\n快捷方式=名\r\n多开数量=4\r\n微端模式=1\r\n指定客户端目录名=客户端\r\n"
                 "RunGatePassword=pw\r\n更新密码=up\r\n背景图片=D:\\bg.bmp\r\nLoadResMsg=加载中\r\n"
                 "游戏光标=D:\\not-read.cur\r\n配置文件=not-read\r\n",
                 [](LauncherPage& p) {
                   // Old GOM reads the patch folder from ResourcesDir and the micro-client folder
                   // from 指定客户端目录名. 微端模式=1 turns on the micro-client switch.
                   p.补丁目录.text = "补丁", p.登录器名.text = "名", p.多开数量.text = "4";
                   p.微端开关.checked = true, p.微端目录.text = "客户端";
                   p.登录密码.text = "pw", p.微端密码.text = "up";
                   p.启动背景.text = "D:\\bg.bmp", p.启动文字.text = "加载中";
                 }},
        ReadCase{"OldGomDefaults", kOldGom, "",
                 [](LauncherPage& p) {
                   // An empty old GOM Config.ini gives a count of 1 and RoadToSky in both password
                   // boxes.
                   p.多开数量.text = "1";
                   p.登录密码.text = p.微端密码.text = "RoadToSky";
                 }},
        ReadCase{"GeeEveryItem", kGee,
                 "Resources目录=补丁\r\n快捷方式=名\r\n多开数量=2\r\nOnlyUpdateLogin=3\r\nClientDirName=客户端\r\n"
                 "游戏光标=D:\\a.cur\r\n背景图片=D:\\bg.bmp\r\n快捷方式图标=D:\\a.ico\r\nRunGatePassword=pw\r\n"
                 "更新密码=up\r\n配置文件=http://a/1.txt\r\n备用地址=http://a/2.txt\r\nUpdateHighSpeed=1\r\n"
                 "LoginCloseAllGame=0\r\nLoadResMsg=not-read\r\n",
                 [](LauncherPage& p) {
                   // Gee uses Resources目录 and ClientDirName. OnlyUpdateLogin=3 counts as on
                   // because it is a non-zero integer. UpdateHighSpeed=1 checks 企业微端, and
                   // LoginCloseAllGame=0 leaves 关闭所有游戏 off.
                   p.补丁目录.text = "补丁", p.登录器名.text = "名", p.多开数量.text = "2";
                   p.微端开关.checked = true, p.微端目录.text = "客户端";
                   p.鼠标光标.text = "D:\\a.cur", p.启动背景.text = "D:\\bg.bmp", p.LOGO.text = "D:\\a.ico";
                   p.登录密码.text = "pw", p.微端密码.text = "up";
                   p.默认列表.text = "http://a/1.txt", p.备用列表.text = "http://a/2.txt";
                   p.企业微端.checked = true;
                 }},
        ReadCase{"GeeDefaults", kGee, "",
                 [](LauncherPage& p) {
                   // In Gee, 关闭所有游戏 defaults to on when its key is missing.
                   p.登录密码.text = p.微端密码.text = "KupT7";
                   p.关闭所有游戏.checked = true;  // and 多开数量 stays empty
                 }},
        ReadCase{"ChecksAreIntegersNotZero", kGee,
                 "OnlyUpdateLogin=abc\r\nUpdateHighSpeed=-1\r\nLoginCloseAllGame= 0\r\n",
                 [](LauncherPage& p) {
                   // "abc" is not an integer, so the micro-client switch stays off. -1 is
                   // non-zero, so 企业微端 is checked. " 0" with a leading space still reads as zero,
                   // so 关闭所有游戏 is off instead of taking its default.
                   p.登录密码.text = p.微端密码.text = "KupT7";
                   p.企业微端.checked = true;
                 }}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// For 996 the page is compared with an untouched FullPage. The file's name therefore must not
// reach 登录器名.
TEST(LauncherReadFamilies, The996PcFamilyKeepsWhatTheControlsShow) {
  test::LauncherDrive drive;
  drive.WriteLauncherFile("Config.ini", "[Setup]\r\n快捷方式=文件里的名字\r\n");
  for (const int family : {k996Pc}) {
    LauncherPage page = test::FullPage();
    ReadLauncherSettings(page, drive.launcherDir, family);
    EXPECT_EQ(Shown(page), Shown(test::FullPage())) << family;
  }
}

// The working folder is moved to the drive root, so a read relative to it would find this
// Config.ini. The empty launcher folder must instead give old GOM defaults and clear the name. The
// working folder is restored before the checks.
TEST(LauncherReadFamilies, WithoutALauncherFolderTheDefaultsAndNotTheWorkingFolder) {
  test::LauncherDrive drive;
  drive.drive().Write("Config.ini", "[Setup]\r\n快捷方式=working\r\n");
  const fs::path working = fs::current_path();
  fs::current_path(drive.drive().path());
  LauncherPage page = test::FullPage();
  ReadLauncherSettings(page, "", kOldGom);
  fs::current_path(working);
  EXPECT_EQ(page.登录器名.text, "");
  EXPECT_EQ(page.多开数量.text, "1");
  EXPECT_EQ(page.登录密码.text, "RoadToSky");
}

// Choosing an item without its trailing backslash still selects the matching list entry. A
// cancelled folder choice shows the prompt text again as a notice and keeps the current launcher.
// A chosen folder gets a trailing backslash and leaves the item list as it was.
TEST(LauncherFolder, AnItemOrAChosenFolderBecomesTheLauncherFolder) {
  LauncherPages page;
  page.当前登录器列表 = {"D:\\Mir\\登录器\\", "D:\\Mir\\登录器2\\"};
  ChooseLauncherItem(page, "D:\\Mir\\登录器2");
  EXPECT_EQ(page.当前登录器, "D:\\Mir\\登录器2\\");

  test::ScriptedUi ui;
  ChooseLauncherFolder(page, {}, ui);  // cancelled
  EXPECT_EQ(ui.prompts, std::vector<std::string>{"请选择登录器目录"});
  EXPECT_EQ(ui.notices, std::vector<std::string>{"请选择登录器目录"});
  EXPECT_EQ(page.当前登录器, "D:\\Mir\\登录器2\\");

  ui.folderAnswers.push_back("E:\\别处\\登录器");
  ChooseLauncherFolder(page, {}, ui);
  EXPECT_EQ(page.当前登录器, "E:\\别处\\登录器\\");
  EXPECT_EQ(page.当前登录器列表.size(), 2u) << "the item list stays";
}

}  // namespace
}  // namespace qx
