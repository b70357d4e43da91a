// The "预设登录器" page opened: read, enabling, and the launcher backup folder's material.
#include "launcher/launcher_tab.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/text/gbk.h"
#include "engine/engine_family.h"
#include "engine_window/engine_tabs.h"
#include "engine_window/engine_window_page.h"
#include "launcher_fixture.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using Items = std::vector<std::string>;

// The fixture creates an empty backup folder and gives the tool folder in drive form. It then
// selects the launcher tab, so each Open goes through the normal tab switch.
class LauncherTabTest : public ::testing::Test {
 protected:
  LauncherTabTest() {
    fs::create_directories(drive.Host("工具/登录器备份"));
    context.toolDir = "D:\\工具";
    page.当前选择目录 = drive.root;
    page.当前登录器 = drive.launcherDir;
    page.配置选择夹 = kLauncherTab;
  }
  void Backup(const std::string& name, std::string_view bytes) const {
    drive.drive().Write("工具/登录器备份/" + name, bytes);
  }
  std::string BackupBytes(const std::string& name) const { return drive.drive().Read("工具/登录器备份/" + name); }
  // Opening the page is simulated by setting the family and switching the engine tab, which reads
  // the launcher and fills the lists.
  void Open(int family) {
    page.选择夹 = family;
    SwitchEngineTab(page, context, ui);
  }

  test::LauncherDrive drive;
  EngineWindowPage page;
  EngineContext context;
  test::ScriptedUi ui;
};

// The lists are cleared even when the folder is empty, so the stale "old" item must go. The GEE
// read overwrites 默认列表's text because Config.ini is absent. The three line files are created
// empty, and no notice is shown.
TEST_F(LauncherTabTest, AnEmptyBackupFolderLeavesTheSevenListsEmptyAndCreatesTheLineFiles) {
  page.登录器.默认列表.items = {"old"};
  page.登录器.默认列表.text = "kept";
  Open(kGee);
  LauncherPage& p = page.登录器;
  for (const EditCombo* combo : {&p.启动文字, &p.启动背景, &p.LOGO, &p.皮肤, &p.鼠标光标, &p.默认列表, &p.备用列表})
    EXPECT_TRUE(combo->items.empty());
  EXPECT_EQ(p.默认列表.text, "") << "the read of the GEE launcher sets it";
  for (const char* name : {"启动文字.TXT", "默认列表.TXT", "备用列表.TXT"}) {
    EXPECT_TRUE(fs::exists(drive.Host(std::string("工具/登录器备份/") + name))) << name;
    EXPECT_EQ(BackupBytes(name), "") << name;
  }
  EXPECT_TRUE(ui.notices.empty());
}

// The launcher is read before controls are enabled by family. 启动文字 is disabled only for Gee, and
// LauncherFamilyChanged alone applies the same rule.
TEST_F(LauncherTabTest, ReadsTheLauncherFirstThenEnablesByFamily) {
  drive.WriteLauncherFile("Config.ini", "[Setup]\r\n快捷方式=读到的名字\r\n");
  Open(kGee);
  EXPECT_EQ(page.登录器.登录器名.text, "读到的名字");
  EXPECT_FALSE(page.登录器.启动文字.enabled);
  for (const int family : {kOldGom, kNewGom, k996Pc}) {
    Open(family);
    EXPECT_TRUE(page.登录器.启动文字.enabled) << family;
  }
  page.选择夹 = kGee;
  LauncherFamilyChanged(page, context, ui);
  EXPECT_FALSE(page.登录器.启动文字.enabled);
}

// Files are matched by extension in any case, and each row's list is sorted case-insensitively by
// full path (A.BMP before b.png). Not offered: notes.txt, a file named just "ico", a file in a
// subfolder and a folder named folder.bmp. A combo's own text is not replaced.
TEST_F(LauncherTabTest, PatternFilesOfEachRowTogetherSortedByFullPathInAnyCase) {
  for (const char* name : {"b.png", "A.BMP", "c.Jpg", "x.ico", "y.ICO", "s.v8skin", "r.Skin", "t.GXXSKIN", "m.ani",
                           "k.CUR", "notes.txt", "ico", "sub/deep.bmp"})
    Backup(name, "x");
  fs::create_directories(drive.Host("工具/登录器备份/folder.bmp"));
  page.登录器.皮肤.text = "D:\\mine.skin";
  Open(kOldGom);
  const std::string folder = "D:\\工具\\登录器备份\\";
  const LauncherPage& p = page.登录器;
  EXPECT_EQ(p.启动背景.items, (Items{folder + "A.BMP", folder + "b.png", folder + "c.Jpg"}));
  EXPECT_EQ(p.LOGO.items, (Items{folder + "x.ico", folder + "y.ICO"}));
  EXPECT_EQ(p.皮肤.items, (Items{folder + "r.Skin", folder + "s.v8skin", folder + "t.GXXSKIN"}));
  EXPECT_EQ(p.鼠标光标.items, (Items{folder + "k.CUR", folder + "m.ani"}));
  EXPECT_EQ(p.皮肤.text, "D:\\mine.skin") << "the combos' texts stay";
}

// A UTF-8 BOM file is decoded. Empty lines are dropped but a line of spaces is kept. A lone CR
// does not split a line. The files are then rewritten as GBK joined by CRLF with no trailing
// break.
TEST_F(LauncherTabTest, LineFilesGiveTheirNonEmptyLinesAndBecomeGbkWithCrLf) {
  Backup("启动文字.TXT", "\xEF\xBB\xBF欢迎\n\n  \r\n请稍候\n");  // UTF-8, LF lines, a blank line
  Backup("默认列表.TXT", Utf8ToGbk("http://a.example/列表.txt\r\n\r\nhttp://b.example/2.txt"));
  Backup("备用列表.TXT", "one\rstill one\r\n");
  Open(kOldGom);
  const LauncherPage& p = page.登录器;
  EXPECT_EQ(p.启动文字.items, (Items{"欢迎", "  ", "请稍候"}));
  EXPECT_EQ(p.默认列表.items, (Items{"http://a.example/列表.txt", "http://b.example/2.txt"}));
  EXPECT_EQ(p.备用列表.items, (Items{"one\rstill one"}));
  EXPECT_EQ(BackupBytes("启动文字.TXT"), Utf8ToGbk("欢迎\r\n  \r\n请稍候"));
  EXPECT_EQ(BackupBytes("默认列表.TXT"), Utf8ToGbk("http://a.example/列表.txt\r\nhttp://b.example/2.txt"));
}

// These bytes are not valid GBK, so the file is left byte for byte as it was, yet it still yields
// its two lines.
TEST_F(LauncherTabTest, OpeningThePageKeepsBytesOfLineFilesThatAreNotGbk) {
  const std::string bytes = "http://a.example/\xFF\xFE.txt\r\n" + Utf8ToGbk("欢迎") + "\x81";
  Backup("默认列表.TXT", bytes);
  Open(kOldGom);
  EXPECT_EQ(BackupBytes("默认列表.TXT"), bytes);
  EXPECT_EQ(page.登录器.默认列表.items.size(), 2u);
}

// A folder where the line file should be gives no items, is not replaced and raises no notice.
TEST_F(LauncherTabTest, ALineFileThatCannotBeReadIsLeftAlone) {
  fs::create_directories(drive.Host("工具/登录器备份/启动文字.TXT"));  // there, but no file to read
  Open(kOldGom);
  EXPECT_TRUE(page.登录器.启动文字.items.empty());
  EXPECT_TRUE(fs::is_directory(drive.Host("工具/登录器备份/启动文字.TXT")));
  EXPECT_TRUE(ui.notices.empty());
}

// Each line file that cannot be written is named in one notice, in the order 启动文字, 默认列表, 备用列表,
// joined by 、.
TEST_F(LauncherTabTest, AMissingBackupFolderIsReported) {
  fs::remove_all(drive.Host("工具/登录器备份"));
  Open(kOldGom);
  EXPECT_EQ(ui.notices,
            Items{"以下文件无法写入：D:\\工具\\登录器备份\\启动文字.TXT、D:\\工具\\登录器备份\\默认列表.TXT、"
                  "D:\\工具\\登录器备份\\备用列表.TXT"});
}

// With no tool folder the lists are still cleared, but the drive snapshot must not change.
TEST_F(LauncherTabTest, WithoutAToolFolderNothingIsOfferedOrWritten) {
  context.toolDir.clear();
  page.登录器.LOGO.items = {"old"};
  const auto before = drive.Snapshot();
  Open(kOldGom);
  EXPECT_TRUE(page.登录器.LOGO.items.empty());
  EXPECT_EQ(drive.Snapshot(), before);
}

}  // namespace
}  // namespace qx
