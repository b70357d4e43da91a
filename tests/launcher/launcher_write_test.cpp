// Write launcher settings on a real launcher folder: files, notices, failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "engine/engine_family.h"
#include "launcher/launcher_pages.h"
#include "launcher/launcher_reader.h"
#include "launcher/launcher_writer.h"
#include "launcher_fixture.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The desktop is a host path on the fake drive. The writer must turn it into drive form, D:\桌面,
// for SaveFilePath.
class LauncherWriteTest : public ::testing::Test {
 protected:
  LauncherWriteTest() {
    page.当前选择目录 = drive.root;
    page.当前登录器 = drive.launcherDir;
    page.登录器 = test::FullPage();
    context.desktopFolder = [this] { return drive.Host("桌面"); };
  }
  // The report lists written, deleted and failed files, and `refused` when nothing was attempted.
  LauncherWriteReport Write(int family) {
    page.选择夹 = family;
    return WriteLauncherConfiguration(page, context, ui);
  }
  std::string Item(const char* key, const char* section = "Setup", const char* file = "Mir/登录器/Config.ini") {
    return ReadItem(drive.Host(file), section, key, "<none>");
  }

  test::LauncherDrive drive;
  LauncherPages page;
  EngineContext context;
  test::ScriptedUi ui;
};

// With TCP on, 主TCP配置文件 holds the address's path after the host part. ResolvingPower.txt is
// deleted and reported only as deleted. The skin is copied to loginskin, and Map.txt lists the
// patch folder's map files joined by CRLF.
TEST_F(LauncherWriteTest, GeeWritesItsFilesAndSaysDone) {
  drive.WriteLauncherFile("ResolvingPower.txt", "800*600");
  const LauncherWriteReport report = Write(kGee);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
  EXPECT_TRUE(report.failed.empty());
  EXPECT_EQ(Item("SaveFilePath"), "D:\\桌面") << "the desktop in drive form";
  EXPECT_EQ(Item("主TCP配置文件"), "list.txt");
  EXPECT_EQ(Item("NumUnitText13", "NumberUnit"), "恒河沙");
  EXPECT_FALSE(fs::exists(drive.Host("Mir/登录器/ResolvingPower.txt")));
  EXPECT_EQ(report.deleted, std::vector<std::string>{"ResolvingPower.txt"});
  EXPECT_EQ(std::count(report.written.begin(), report.written.end(), "ResolvingPower.txt"), 0);
  EXPECT_EQ(drive.drive().Read("Mir/登录器/loginskin"), "a.skin");
  EXPECT_EQ(drive.ReadLauncherFile("Map.txt"), "D:\\Mir\\补丁\\Map\\0.map\r\nD:\\Mir\\补丁\\Map\\3.map");
}

// With the switch off, OnlyUpdateLogin and ClientDirName are not written. The first write's values
// remain even though 微端目录 has changed.
TEST_F(LauncherWriteTest, MicroClientSwitchedOffKeepsTheModeItWroteBefore) {
  Write(kGee);
  page.登录器.微端开关.checked = false;
  page.登录器.微端目录.text = "其他";
  Write(kGee);
  EXPECT_EQ(Item("OnlyUpdateLogin"), "1");
  EXPECT_EQ(Item("ClientDirName"), "测试[微端]");
}

TEST_F(LauncherWriteTest, OldGomDeletesTheResolutionListToo) {
  drive.WriteLauncherFile("ResolvingPower.txt", "800*600");
  Write(kOldGom);
  EXPECT_FALSE(fs::exists(drive.Host("Mir/登录器/ResolvingPower.txt")));
  EXPECT_EQ(Item("ScreenMode"), "1");
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
}

// A write followed by a read must give back the page's values for both the old GOM and Gee key
// sets.
TEST_F(LauncherWriteTest, ReadingBackShowsWhatWasWritten) {
  for (const int family : {kOldGom, kGee}) {
    Write(family);
    LauncherPage read;
    ReadLauncherSettings(read, drive.launcherDir, family);
    EXPECT_EQ(read.补丁目录.text, "补丁") << family;
    EXPECT_EQ(read.登录器名.text, "测试登录器") << family;
    EXPECT_EQ(read.多开数量.text, "3") << family;
    EXPECT_TRUE(read.微端开关.checked) << family;
    EXPECT_EQ(read.微端目录.text, "测试[微端]") << family;
    EXPECT_EQ(read.登录密码.text, "KupT7") << family;
    EXPECT_EQ(read.微端密码.text, "Q3R6") << family;
    EXPECT_EQ(read.启动背景.text, "D:\\素材\\bg.bmp") << family;
  }
}

// With AK on, the whole [AK登陆器] section is removed before writing. Other sections survive, the
// list address goes to [鸿图], and the skin is copied as 免费账号.Skin.
TEST_F(LauncherWriteTest, AkRemovesItsOwnSectionFirst) {
  drive.WriteLauncherFile("免费账号.ini", "[AK登陆器]\r\n主列表=old\r\n[其他]\r\nx=1\r\n");
  page.登录器.AK.checked = true;
  Write(kOldGom);
  EXPECT_EQ(drive.ReadLauncherFile("免费账号.ini").find("AK登陆器"), std::string::npos);
  EXPECT_EQ(Item("x", "其他", "Mir/登录器/免费账号.ini"), "1");
  EXPECT_EQ(Item("主列表", "鸿图", "Mir/登录器/免费账号.ini"), "http://10.0.0.5:7000/a/list.txt");
  EXPECT_EQ(drive.drive().Read("Mir/登录器/免费账号.Skin"), "a.skin");
}

// An empty or "..\x" 宏图 account refuses the whole write. The snapshot is unchanged, so even
// Config.ini keeps ResourcesDir=旧, and exactly one notice appears that is not 完成.
TEST_F(LauncherWriteTest, HongTuWithoutAccountChangesNoFile) {
  drive.WriteLauncherFile("Config.ini", "[Setup]\r\nResourcesDir=旧\r\n");
  for (const char* account : {"", "..\\x"}) {
    const auto before = drive.Snapshot();
    page.登录器._3122.checked = page.登录器.宏图.checked = page.登录器.LG.checked = true;
    page.登录器.宏图账号.text = account;
    ui.notices.clear();
    const LauncherWriteReport report = Write(kOldGom);
    EXPECT_TRUE(report.refused);
    EXPECT_EQ(drive.Snapshot(), before) << account;
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_NE(ui.notices[0], "完成");
  }
}

// A read-only Config.ini is named in `failed` and in the notice, and keeps its old name. The skin
// copy still happens, so one failure does not stop the others.
TEST_F(LauncherWriteTest, AReadOnlyConfigIsNamedAndTheOtherFilesAreWritten) {
  drive.WriteLauncherFile("Config.ini", "[Setup]\r\n快捷方式=旧\r\n");
  fs::permissions(drive.Host("Mir/登录器/Config.ini"), fs::perms::owner_read, fs::perm_options::replace);
  const LauncherWriteReport report = Write(kGee);
  EXPECT_EQ(report.failed, std::vector<std::string>{"Config.ini"});
  EXPECT_EQ(ui.notices, std::vector<std::string>{"以下文件无法写入：Config.ini"});
  EXPECT_EQ(Item("快捷方式"), "旧");
  EXPECT_EQ(drive.drive().Read("Mir/登录器/loginskin"), "a.skin");
}

// A read-only loginskin fails the copy, but Config.ini is still written.
TEST_F(LauncherWriteTest, AFailedCopyIsNamedToo) {
  drive.WriteLauncherFile("loginskin", "old");
  fs::permissions(drive.Host("Mir/登录器/loginskin"), fs::perms::owner_read, fs::perm_options::replace);
  const LauncherWriteReport report = Write(kGee);
  EXPECT_EQ(report.failed, std::vector<std::string>{"loginskin"});
  EXPECT_EQ(ui.notices, std::vector<std::string>{"以下文件无法写入：loginskin"});
  EXPECT_EQ(Item("快捷方式"), "测试登录器");
}

// A config with a UTF-8 BOM is read as UTF-8 and rewritten with the BOM and its first items in
// place. The new NumberUnit section is readable as UTF-8 too.
TEST_F(LauncherWriteTest, AUtf8ConfigStaysUtf8) {
  drive.drive().Write("Mir/登录器/Config.ini", "\xEF\xBB\xBF[Setup]\r\n快捷方式=旧名\r\n多开数量=2\r\n");
  LauncherPage read;
  ReadLauncherSettings(read, drive.launcherDir, kGee);
  EXPECT_EQ(read.登录器名.text, "旧名");
  EXPECT_EQ(read.多开数量.text, "2");
  Write(kGee);
  const std::string bytes = drive.drive().Read("Mir/登录器/Config.ini");
  EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF[Setup]\r\n快捷方式=测试登录器\r\n"));
  EXPECT_EQ(Item("NumUnitText1", "NumberUnit"), "万");
}

// A skin path that does not exist copies nothing and counts as no failure.
TEST_F(LauncherWriteTest, AMissingSkinIsNoFailure) {
  page.登录器.皮肤.text = "D:\\素材\\none.skin";
  const LauncherWriteReport report = Write(kGee);
  EXPECT_FALSE(fs::exists(drive.Host("Mir/登录器/loginskin")));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
  EXPECT_TRUE(report.failed.empty());
}

// 21 characters of host prefix, 9975 'a's and ".txt" give exactly 10000. With TCP off the whole
// address goes to 配置文件. With TCP on, 主TCP配置文件 gets everything after the host prefix.
TEST_F(LauncherWriteTest, ALongAddressIsWrittenWhole) {
  const std::string address = "http://10.0.0.5:7000/" + std::string(10000 - 25, 'a') + ".txt";
  ASSERT_EQ(address.size(), 10000u);
  page.登录器.TCP列表.checked = false;
  page.登录器.默认列表.text = address;
  Write(kGee);
  EXPECT_EQ(Item("配置文件"), address);
  page.登录器.TCP列表.checked = true;
  Write(kGee);
  EXPECT_EQ(Item("主TCP配置文件"), std::string(10000 - 25, 'a') + ".txt");
}

// With no launcher folder, nothing is written even relative to the working folder, and the user is
// asked to choose one. A folder that does not exist is refused, is not created and is named in the
// notice.
TEST_F(LauncherWriteTest, WithoutALauncherFolderNothingIsWritten) {
  const auto before = drive.Snapshot();
  const fs::path working = fs::current_path();
  fs::current_path(drive.drive().path());
  page.当前登录器.clear();
  EXPECT_TRUE(Write(kGee).refused);
  fs::current_path(working);
  EXPECT_EQ(drive.Snapshot(), before);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"请选择登录器目录"});

  ui.notices.clear();
  page.当前登录器 = "D:\\Mir\\没有\\";
  EXPECT_TRUE(Write(kGee).refused);
  EXPECT_FALSE(fs::exists(drive.Host("Mir/没有")));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"登录器目录不存在：D:\\Mir\\没有\\"});
}

// For 996 nothing on the drive changes, yet 完成 is still shown.
TEST_F(LauncherWriteTest, OtherFamilies) {
  const auto before = drive.Snapshot();
  Write(k996Pc);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
  EXPECT_EQ(drive.Snapshot(), before);
}

// A desktop that is not on a drive letter gets its own notice, and SaveFilePath is left out. The
// rest of the write goes on and ends with 完成.
TEST_F(LauncherWriteTest, ADesktopOnNoDriveIsSaidAndLeft) {
  context.desktopFolder = [] { return std::string("/nowhere/Desktop"); };
  Write(kGee);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"桌面文件夹不在任何盘符上，SaveFilePath未写入", "完成"}));
  EXPECT_EQ(Item("SaveFilePath"), "<none>");
}

}  // namespace
}  // namespace qx
