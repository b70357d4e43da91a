/*
 * Tests how a chosen server folder is recognised. Recognise picks the engine family from marker
 * files and from the size of Mir200\M2Server.exe, switches to the home tab and lists the launcher
 * folders. A launcher folder holds NewopUI.Pak beside either Config.ini or LoginConfig.DB. A
 * folder reaches recognition from the chooser dialog, a dropped path or a server list item, and in
 * each case 当前选择目录 gets a trailing backslash. ParseLauncherListing and ListLauncherFolders cover
 * the console-style listing of launcher folders.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine_family.h"
#include "engine/launcher_folders.h"
#include "engine/page_controls.h"
#include "engine/server_root.h"
#include "engine_fixture.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// A server folder D:\Mir\ holding only what a test gives it.
class RecogniseTest : public testing::Test {
 protected:
  // Mir200 exists in every test, so only the engine file and the markers differ.
  void SetUp() override { fs::create_directories(drive_ / "Mir/Mir200"); }
  // Writes an empty M2Server.exe and grows it to the exact size the family rule compares.
  void Engine(std::uintmax_t size) {
    drive_.Write("Mir/Mir200/M2Server.exe", "");
    fs::resize_file(drive_ / "Mir/Mir200/M2Server.exe", size);  // sparse
  }
  // Makes a launcher folder from NewopUI.Pak plus the given config file.
  void Launcher(const std::string& name, const char* config = "Config.ini") {
    drive_.Write("Mir/" + name + "/NewopUI.Pak", "");
    drive_.Write("Mir/" + name + "/" + config, "");
  }
  void Choose() {
    page_.当前选择目录 = "D:\\Mir\\";
    Recognise(page_, context_, ui_);
  }

  test::TempDrive drive_;
  EnginePage page_;
  EngineContext context_;
  test::ScriptedUi ui_;
};

// Below 10,000,000 bytes is old GOM. From 10,000,000 to 13,000,000 inclusive the family stays as
// it was, which is why 996PC is preset each time. Up to 16,000,000 is new GOM, and anything above
// is GEE.
TEST_F(RecogniseTest, FamilyFollowsTheEngineSizeAndKeepsTheSelectionInTheMiddleRange) {
  const struct {
    std::uintmax_t size;
    int family;
  } cases[] = {{9'999'999, kOldGom},  {10'000'000, k996Pc}, {13'000'000, k996Pc},
               {13'000'001, kNewGom}, {16'000'000, kNewGom}, {16'000'001, kGee}};
  for (const auto& c : cases) {
    Engine(c.size);
    page_.选择夹 = k996Pc;
    Choose();
    EXPECT_EQ(page_.选择夹, c.family) << c.size;
  }
  EXPECT_TRUE(ui_.notices.empty());
}

// A 9,999,999-byte engine alone would be old GOM, but libmysql-32.dll makes it GEE. Adding
// TaskList.txt then makes it new GOM, so TaskList.txt wins.
TEST_F(RecogniseTest, MarkerFilesComeBeforeTheSizeAndTaskListBeforeTheDatabaseLibrary) {
  Engine(9'999'999);
  drive_.Write("Mir/libmysql-32.dll", "");
  Choose();
  EXPECT_EQ(page_.选择夹, kGee);
  drive_.Write("Mir/TaskList.txt", "");
  Choose();
  EXPECT_EQ(page_.选择夹, kNewGom);
}

// Without M2Server.exe the notice appears and the family stays old GOM despite TaskList.txt. The
// home tab still opens, the home page refreshes once, and the launcher is still found.
TEST_F(RecogniseTest, AFolderWithoutTheEngineKeepsTheFamilyButStillFindsLaunchers) {
  drive_.Write("Mir/TaskList.txt", "");
  Launcher("登录器");
  page_.选择夹 = kOldGom;
  page_.配置选择夹 = kPresetConfigTab;
  int homeRefreshes = 0;
  context_.refreshHomePage = [&](EnginePage&, UiPort&) { ++homeRefreshes; };
  Choose();
  EXPECT_EQ(ui_.notices, std::vector<std::string>{"该目录下无M2Server.exe"});
  EXPECT_EQ(page_.选择夹, kOldGom);
  EXPECT_EQ(page_.配置选择夹, kHomeTab);
  EXPECT_EQ(page_.当前选择目录, "D:\\Mir\\");
  EXPECT_EQ(page_.当前登录器, "D:\\Mir\\登录器\\");
  EXPECT_EQ(homeRefreshes, 1);
}

// The three launchers come out as A, b, _补丁, and the last one becomes current. Marker names match
// without letter case, and folders missing either marker are left out.
TEST_F(RecogniseTest, ListsEveryLauncherFolderInFileSystemOrderAndTakesTheLast) {
  Engine(9'000'000);
  Launcher("b登录器", "LoginConfig.DB");
  Launcher("A登录器");
  drive_.Write("Mir/_补丁/newopui.pak", "");  // names compare without letter case
  drive_.Write("Mir/_补丁/config.INI", "");
  drive_.Write("Mir/客户端/NewopUI.Pak", "");  // neither Config.ini nor LoginConfig.DB
  drive_.Write("Mir/列表/Config.ini", "");     // no NewopUI.Pak
  Choose();
  const std::vector<std::string> expected = {"D:\\Mir\\A登录器\\", "D:\\Mir\\b登录器\\", "D:\\Mir\\_补丁\\"};
  EXPECT_EQ(page_.当前登录器列表, expected);
  EXPECT_EQ(page_.当前登录器, "D:\\Mir\\_补丁\\");
}

// When no launcher is found, the earlier list and choice stay, even though they belong to another
// server.
TEST_F(RecogniseTest, AServerWithoutLaunchersKeepsThePreviousServersList) {
  Engine(9'000'000);
  page_.当前登录器列表 = {"E:\\Old\\登录器\\"};
  page_.当前登录器 = "E:\\Old\\登录器\\";
  Choose();
  EXPECT_EQ(page_.当前登录器列表, std::vector<std::string>{"E:\\Old\\登录器\\"});
  EXPECT_EQ(page_.当前登录器, "E:\\Old\\登录器\\");
}

// Blank and whitespace-only lines are dropped. A line naming NewopUI.Pak is cut back to its
// folder, and folders keep no trailing backslash.
TEST(LauncherListing, CleansBlankLinesAndTheMarkerFileName) {
  const struct {
    const char* listing;
    std::vector<std::string> folders;
  } cases[] = {
      {"", {}},
      {"\r\n", {}},
      {"  \r\n", {}},
      {"D:\\Mir\\a\r\n", {"D:\\Mir\\a"}},
      {"\r\nD:\\Mir\\a\r\n\r\n \r\nD:\\Mir\\b\r\n\r\n", {"D:\\Mir\\a", "D:\\Mir\\b"}},
      {"D:\\Mir\\a\\NewopUI.Pak\r\nD:\\Mir\\b", {"D:\\Mir\\a", "D:\\Mir\\b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLauncherListing(c.listing), c.folders) << c.listing;
}

// Prints one folder per CRLF-ended line without a trailing backslash. A missing folder or an
// unmapped drive prints nothing.
TEST(LauncherListing, PrintsFoldersAsTheConsoleDoes) {
  test::TempDrive drive;
  drive.Write("Mir/登录器/NewopUI.Pak", "");
  drive.Write("Mir/登录器/LoginConfig.DB", "");
  EXPECT_EQ(ListLauncherFolders("D:\\Mir\\"), "D:\\Mir\\登录器\r\n");
  EXPECT_EQ(ListLauncherFolders("D:\\Missing\\"), "");
  EXPECT_EQ(ListLauncherFolders("Q:\\"), "") << "an unmapped drive";
}

// The scripted UI has no folder answer, which acts as a cancel. The prompt still appears, the same
// text is shown as a notice, and the old folder stays.
TEST(ChooseServer, ACancelledChooserChangesNothing) {
  test::TempDrive drive;
  EnginePage page;
  page.当前选择目录 = "D:\\Old\\";
  test::ScriptedUi ui;
  ChooseVersionFolder(page, {}, ui);
  EXPECT_EQ(ui.prompts, std::vector<std::string>{"请选择版本目录"});
  EXPECT_EQ(ui.notices, std::vector<std::string>{"请选择版本目录"});
  EXPECT_EQ(page.当前选择目录, "D:\\Old\\");
}

// D:\Mir gains its backslash, and the sample GEE server is recognised without any notice.
TEST(ChooseServer, TheChosenFolderGetsItsTrailingBackslashAndIsRecognised) {
  test::SampleServer server(kGee);
  EnginePage page;
  test::ScriptedUi ui;
  ui.folderAnswers.push_back("D:\\Mir");
  ChooseVersionFolder(page, {}, ui);
  EXPECT_EQ(page.当前选择目录, "D:\\Mir\\");
  EXPECT_EQ(page.选择夹, kGee);
  EXPECT_TRUE(ui.notices.empty());
}

TEST(ChooseServer, OnlyADroppedFolderIsTaken) {
  test::SampleServer server(kNewGom);
  EnginePage page;
  test::ScriptedUi ui;
  // A file or a missing path is refused and leaves the folder unset.
  EXPECT_FALSE(DropServerFolder(page, {}, ui, server.Host("Config.ini")));
  EXPECT_FALSE(DropServerFolder(page, {}, ui, server.Host("Nowhere")));
  EXPECT_EQ(page.当前选择目录, "");
  // A host folder inside a mapped drive is held in drive form.
  EXPECT_TRUE(DropServerFolder(page, {}, ui, server.Host("")));
  EXPECT_EQ(page.当前选择目录, "D:\\Mir\\");
  EXPECT_EQ(page.选择夹, kNewGom);
  // A folder without the engine is still taken and recognised, and it raises only the no-engine
  // notice.
  EXPECT_TRUE(DropServerFolder(page, {}, ui, "D:\\Mir\\DBServer"));
  EXPECT_EQ(page.当前选择目录, "D:\\Mir\\DBServer\\");
  EXPECT_EQ(ui.notices, std::vector<std::string>{"该目录下无M2Server.exe"});
}

// Choosing the same item again recognises it again, so the family set by hand returns to old GOM.
TEST(ChooseServer, AListItemIsRecognisedEvenWhenChosenAgain) {
  test::SampleServer server(kOldGom);
  EnginePage page;
  int recognised = 0;
  EngineContext context;
  context.refreshHomePage = [&](EnginePage&, UiPort&) { ++recognised; };
  test::ScriptedUi ui;
  SelectServerItem(page, context, ui, "D:\\Mir\\");
  page.选择夹 = kGee;
  SelectServerItem(page, context, ui, "D:\\Mir\\");
  EXPECT_EQ(recognised, 2);
  EXPECT_EQ(page.选择夹, kOldGom);
  EXPECT_EQ(page.当前登录器, "D:\\Mir\\登录器\\");
}

// Opening the preset tab for a new GOM server enables its WEB ports but not GEE's second gate
// port. It sets the paths, reports that with a notice, and reads the server's values into the
// page. Afterwards the 旧服务端 text is gone from Config.ini.
TEST(PresetConfigTab, EnablesForTheFamilySetsThePathsThenReadsThePage) {
  test::SampleServer server(kNewGom);
  EnginePage page;
  test::ScriptedUi ui;
  SelectServerItem(page, {}, ui, server.root);
  ASSERT_EQ(page.选择夹, kNewGom);
  OpenPresetConfigTab(page, {}, ui);
  EXPECT_EQ(page.配置选择夹, kPresetConfigTab);
  EXPECT_TRUE(page.配置.登录服务器WEB端口.enabled);
  EXPECT_FALSE(page.配置.登录网关端口2.enabled);
  EXPECT_EQ(page.配置.游戏引擎服务器WEB端口.text, "8080");
  EXPECT_EQ(page.配置.区名.text, "QX测试区");
  EXPECT_EQ(ui.notices, std::vector<std::string>{"一键设置路径完成：D:\\Mir\\"});
  EXPECT_EQ(server.Read("Config.ini").find("旧服务端"), std::string::npos);
}

}  // namespace
}  // namespace qx
