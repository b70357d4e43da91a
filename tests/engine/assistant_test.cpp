// The "预设内挂" page: the switch tables, the lists read from !Setup.txt and the launcher's
// Config.ini, the write and the 内挂 presets.
#include "engine/assistant/assistant.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/text/gbk.h"
#include "engine/assistant/assistant_tables.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

// A server D:\Mir\ with Mir200\!Setup.txt and a launcher folder D:\Mir\登录器\ with its
// Config.ini (both [Setup] and one unrelated line), chosen on a page of the family.
class AssistantServer : public testing::Test {
 protected:
  // Both folders end in a backslash. Tests that switch family call this again, sometimes without
  // reopening the tab.
  void Choose(int family) {
    page.当前选择目录 = "D:\\Mir\\";
    page.当前登录器 = "D:\\Mir\\登录器\\";
    page.选择夹 = family;
  }
  // The server file is in GBK and starts with a [Server] section, and the launcher has an
  // unrelated Title line, so writes must keep what they do not own. Tests that loop over families
  // call SetUp() again to restore these files.
  void SetUp() override {
    drive.Write("Mir/Mir200/!Setup.txt", Utf8ToGbk("[Server]\r\nName=测\r\n[Setup]\r\n"));
    drive.Write("Mir/登录器/Config.ini", "[Setup]\r\nTitle=x\r\n");
    Choose(kGee);
  }
  std::string Setup() const { return GbkToUtf8(drive.Read("Mir/Mir200/!Setup.txt")); }
  std::string Launcher() const { return GbkToUtf8(drive.Read("Mir/登录器/Config.ini")); }
  // Maps every regular file under the drive to its bytes, so a refused write can be shown to
  // change no file at all.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive.path()))
      if (entry.is_regular_file())
        files[entry.path().string()] = drive.Read(entry.path().lexically_relative(drive.path()).string());
    return files;
  }
  // Returns the first item with that label, or nullptr. This lets a test show that a label is not
  // offered in a list.
  const AssistantItem* Find(const std::vector<AssistantItem>& list, std::string_view label) const {
    for (const AssistantItem& item : list)
      if (item.label == label) return &item;
    return nullptr;
  }

  test::TempDrive drive;
  EnginePage page;
  test::ScriptedUi ui;
};

// Rows are numbered from 1. An empty server key marks a launcher-only switch. Row 111 maps to
// ClientConfig103, so 104 of rows 1–111 have a server key and seven lack one (rows 20, 75 and
// 86–90). Row 112, CheckedEx0, has none either, which leaves 104 controls.
TEST(AssistantTables, KeysOfTheGeeRowsAtTheTableTurns) {
  const std::vector<AssistantSwitch>& gee = AssistantSwitches(kGee);
  ASSERT_EQ(gee.size(), 112u);
  const struct {
    int row;
    const char *label, *launcher, *server;
  } rows[] = {{1, "显示血条", "Checked0", "ClientConfig0"},        {20, "Shift开关", "Checked19", ""},
              {21, "隐藏尸体", "Checked20", "ClientConfig19"},     {75, "显示目标光圈", "Checked74", ""},
              {76, "左侧显示组队信息", "Checked75", "ClientConfig73"}, {86, "手动技能预留1", "Checked85", ""},
              {87, "手动技能预留2", "Checked86", ""},              {88, "手动技能预留3", "Checked87", ""},
              {89, "手动技能预留4", "Checked88", ""},              {90, "手动技能预留5", "Checked89", ""},
              {91, "极品特效", "Checked90", "ClientConfig83"},     {111, "隐藏播放特效", "Checked110", "ClientConfig103"},
              {112, "自动修复持久", "CheckedEx0", ""}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(gee[r.row - 1].label, r.label);
    EXPECT_EQ(gee[r.row - 1].launcherKey, r.launcher);
    EXPECT_EQ(gee[r.row - 1].serverKey, r.server);
  }
}

// Row 45, 免助跑, has no launcher key, so the old GOM default list holds 52 of the 53 rows. The
// server keys of rows 48–53 run 48…52 and then 47, out of row order.
TEST(AssistantTables, KeysOfTheLastOldGomRows) {
  const std::vector<AssistantSwitch>& gom = AssistantSwitches(kOldGom);
  ASSERT_EQ(gom.size(), 53u);
  const struct {
    int row;
    const char *label, *launcher, *server;
  } rows[] = {{1, "显示血条", "Checked0", "ClientConfig0"},       {19, "免shift键", "Checked18", "ClientConfig18"},
              {44, "红绿毒互换", "Checked43", "ClientConfig43"},  {45, "免助跑", "", "ClientConfig44"},
              {46, "自动开天斩", "Checked44", "ClientConfig45"},  {47, "屏幕震动", "Checked45", "ClientConfig46"},
              {48, "背包对比", "Checked46", "ClientConfig48"},    {49, "隐藏其他效果", "Checked47", "ClientConfig49"},
              {50, "衣服简装", "Checked48", "ClientConfig50"},    {51, "NPC血条", "Checked49", "ClientConfig51"},
              {52, "禁止交易", "Checked50", "ClientConfig52"},    {53, "智能追踪", "Checked51", "ClientConfig47"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(gom[r.row - 1].label, r.label);
    EXPECT_EQ(gom[r.row - 1].launcherKey, r.launcher);
    EXPECT_EQ(gom[r.row - 1].serverKey, r.server);
  }
  // Old GOM has 10 tabs ending at Visible9 and GEE has 12 ending at Visible11. New GOM and 996 PC
  // have no tables.
  EXPECT_EQ(AssistantTabs(kOldGom).size(), 10u);
  EXPECT_EQ(AssistantTabs(kOldGom).back().key, "ClientConfigTabSheetVisible9");
  EXPECT_EQ(AssistantTabs(kGee)[7].label, "按键");
  EXPECT_EQ(AssistantTabs(kGee).back().key, "ClientConfigTabSheetVisible11");
  EXPECT_TRUE(AssistantSwitches(kNewGom).empty());
  EXPECT_TRUE(AssistantTabs(k996Pc).empty());
}

// Controls are read from !Setup.txt and defaults from the launcher's Config.ini. Shift开关, being
// launcher-only, appears only among the defaults. The last tab reads checked from
// ClientConfigTabSheetVisible11=1.
TEST_F(AssistantServer, ListSizesAndWhereEachSwitchIsOffered) {
  drive.Write("Mir/Mir200/!Setup.txt", "[Setup]\r\nClientConfig19=1\r\nClientConfigTabSheetVisible11=1\r\n");
  drive.Write("Mir/登录器/Config.ini", "[Setup]\r\nChecked19=1\r\nCheckedEx0=1\r\n");
  OpenAssistantTab(page, {}, ui);
  EXPECT_EQ(page.内挂.内挂页面.size(), 12u);
  EXPECT_EQ(page.内挂.内挂控制.size(), 104u);
  EXPECT_EQ(page.内挂.默认内挂.size(), 112u);
  EXPECT_TRUE(Find(page.内挂.内挂控制, "隐藏尸体")->checked);
  EXPECT_EQ(Find(page.内挂.内挂控制, "Shift开关"), nullptr);
  EXPECT_EQ(Find(page.内挂.默认内挂, "Shift开关")->key, "Checked19");
  EXPECT_TRUE(Find(page.内挂.默认内挂, "Shift开关")->checked);
  EXPECT_TRUE(Find(page.内挂.默认内挂, "自动修复持久")->checked);
  EXPECT_TRUE(page.内挂.内挂页面.back().checked);
  EXPECT_EQ(page.内挂.内挂页面.front().Text(), "   基本");

  // On old GOM, 免助跑 exists only as a control. 智能追踪 appears in both lists under unrelated numbers:
  // ClientConfig47 and Checked51.
  Choose(kOldGom);
  OpenAssistantTab(page, {}, ui);
  EXPECT_EQ(page.内挂.内挂页面.size(), 10u);
  EXPECT_EQ(page.内挂.内挂控制.size(), 53u);
  EXPECT_EQ(page.内挂.默认内挂.size(), 52u);
  EXPECT_EQ(Find(page.内挂.内挂控制, "免助跑")->key, "ClientConfig44");
  EXPECT_EQ(Find(page.内挂.默认内挂, "免助跑"), nullptr);
  EXPECT_EQ(Find(page.内挂.内挂控制, "智能追踪")->key, "ClientConfig47");
  EXPECT_EQ(Find(page.内挂.默认内挂, "智能追踪")->key, "Checked51");
}

// The value counts as checked when it reads as a nonzero integer. "-1", " 2" (leading space
// allowed) and "07" are checked; "abc" and "" read as 0.
TEST_F(AssistantServer, StoredValuesCheckWhenTheirIntegerIsNotZero) {
  const struct {
    const char* value;
    bool checked;
  } cases[] = {{"1", true}, {"0", false}, {"abc", false}, {"-1", true}, {" 2", true}, {"", false}, {"07", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    drive.Write("Mir/Mir200/!Setup.txt", std::string("[Setup]\r\nClientConfig0=") + c.value + "\r\n");
    OpenAssistantTab(page, {}, ui);
    EXPECT_EQ(page.内挂.内挂控制.front().checked, c.checked);
  }
}

// A UTF-8 file with a BOM and LF-only lines keeps both on write. The other line stays in place,
// and no '\r' is added anywhere.
TEST_F(AssistantServer, SetupFilesInUtf8OrWithLfAloneReadAndKeepTheirOtherLines) {
  const std::string utf8 = "\xEF\xBB\xBF[Setup]\nName=测试\nClientConfig0=1\n";
  drive.Write("Mir/Mir200/!Setup.txt", utf8);
  OpenAssistantTab(page, {}, ui);
  EXPECT_TRUE(page.内挂.内挂控制.front().checked);
  page.内挂.内挂控制.front().checked = false;
  ASSERT_TRUE(WriteAssistant(page, {}, ui));
  const std::string after = drive.Read("Mir/Mir200/!Setup.txt");
  EXPECT_TRUE(after.starts_with("\xEF\xBB\xBF[Setup]\nName=测试\nClientConfig0=0\n")) << after.substr(0, 60);
  EXPECT_EQ(after.find('\r'), std::string::npos);
}

// From an empty file, [Setup] is created with the three fixed items first, then 12 tab keys, then
// ClientConfig0…103, in order and CRLF-terminated. Control index 19 writes ClientConfig19. The
// launcher file keeps Title=x and gets Checked0…110, then CheckedEx0 last.
TEST_F(AssistantServer, GeeWriteSetsTheFixedItemsThenThePagesThenTheControlsInOneFilePassEach) {
  drive.Write("Mir/Mir200/!Setup.txt", "");
  OpenAssistantTab(page, {}, ui);
  page.内挂.允许内挂.checked = true;
  page.内挂.内挂控制[19].checked = true;
  page.内挂.默认内挂.back().checked = true;
  ASSERT_TRUE(WriteAssistant(page, {}, ui));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
  std::string expected = "[Setup]\r\nStartGameAuxiliary=1\r\nCanOpenGameConfigDlg=1\r\nPlugIn=0\r\n";
  for (int i = 0; i < 12; ++i) expected += "ClientConfigTabSheetVisible" + std::to_string(i) + "=0\r\n";
  for (int i = 0; i < 104; ++i) expected += "ClientConfig" + std::to_string(i) + (i == 19 ? "=1\r\n" : "=0\r\n");
  EXPECT_EQ(Setup(), expected);
  std::string launcher = "[Setup]\r\nTitle=x\r\n";
  for (int i = 0; i < 111; ++i) launcher += "Checked" + std::to_string(i) + "=0\r\n";
  EXPECT_EQ(Launcher(), launcher + "CheckedEx0=1\r\n");
}

// These families build no lists, and 仿及时雨 alone sets StartGameAuxiliary=0, CanOpenGameConfigDlg=0
// and PlugIn=1. These are added under the existing [Setup], while [Server] and the launcher file
// are left alone.
TEST_F(AssistantServer, FamiliesWithoutAnAssistantWriteOnlyTheThreeFixedItems) {
  for (const int family : {kNewGom, k996Pc}) {
    SetUp();
    Choose(family);
    OpenAssistantTab(page, {}, ui);
    EXPECT_TRUE(page.内挂.内挂控制.empty() && page.内挂.默认内挂.empty() && page.内挂.内挂页面.empty());
    page.内挂.仿及时雨.checked = true;
    ASSERT_TRUE(WriteAssistant(page, {}, ui));
    EXPECT_EQ(Setup(), "[Server]\r\nName=测\r\n[Setup]\r\nStartGameAuxiliary=0\r\nCanOpenGameConfigDlg=0\r\nPlugIn=1\r\n");
    EXPECT_EQ(Launcher(), "[Setup]\r\nTitle=x\r\n");
  }
}

// Once the launcher folder is cleared as well, clearing the server folder makes that notice appear
// instead. So the server folder is checked first, then the launcher folder, then the launcher's
// file.
TEST_F(AssistantServer, RefusedWritesChangeNoFile) {
  OpenAssistantTab(page, {}, ui);
  std::filesystem::remove(drive / "Mir/登录器/Config.ini");
  const auto before = Snapshot();
  EXPECT_FALSE(WriteAssistant(page, {}, ui));
  EXPECT_EQ(Snapshot(), before);
  page.当前登录器.clear();
  EXPECT_FALSE(WriteAssistant(page, {}, ui));
  page.当前选择目录.clear();
  EXPECT_FALSE(WriteAssistant(page, {}, ui));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"登录器Config.ini不存在，未写入", "请选择登录器目录", "请选择版本目录"}));
}

// A folder where the setup file should be makes its write fail, and the notice names the full
// path. The launcher is still written, so one failed file does not stop the other.
TEST_F(AssistantServer, AnUnwritableSetupFileIsNamedAndTheLauncherStillWritten) {
  OpenAssistantTab(page, {}, ui);
  page.内挂.默认内挂.front().checked = true;
  std::filesystem::remove(drive / "Mir/Mir200/!Setup.txt");
  std::filesystem::create_directory(drive / "Mir/Mir200/!Setup.txt");  // a folder in the file's place
  EXPECT_FALSE(WriteAssistant(page, {}, ui));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"以下文件无法写入：D:\\Mir\\Mir200\\!Setup.txt"});
  EXPECT_NE(Launcher().find("Checked0=1"), std::string::npos);
}

// The page was built for GEE, but the write rebuilds the lists for the family now chosen. That
// drops GEE-only keys such as ClientConfig103 and Visible11 and writes old GOM keys such as
// ClientConfig52.
TEST_F(AssistantServer, ListsBuiltForAnotherFamilyAreRebuiltBeforeAWrite) {
  OpenAssistantTab(page, {}, ui);  // GEE
  Choose(kOldGom);
  ASSERT_TRUE(WriteAssistant(page, {}, ui));
  EXPECT_EQ(page.内挂.内挂控制.size(), 53u);
  EXPECT_EQ(Setup().find("ClientConfig103"), std::string::npos);
  EXPECT_NE(Setup().find("ClientConfig52=0"), std::string::npos);
  EXPECT_EQ(Setup().find("ClientConfigTabSheetVisible11"), std::string::npos);
}

// The file beside the folder, named with both names joined, holds Checked0=0. Reading Checked0 as
// checked shows that a separator is added. The write then lands in the folder's own Config.ini.
TEST_F(AssistantServer, ALauncherFolderTypedWithoutItsBackslashIsTheFolder) {
  drive.Write("Mir/登录器/Config.ini", "[Setup]\r\nChecked0=1\r\n");
  drive.Write("Mir/登录器Config.ini", "[Setup]\r\nChecked0=0\r\n");  // the folder's name joined to the file's
  page.当前登录器 = "D:\\Mir\\登录器";
  OpenAssistantTab(page, {}, ui);
  EXPECT_TRUE(page.内挂.默认内挂.front().checked);
  page.内挂.默认内挂[1].checked = true;
  EXPECT_TRUE(WriteAssistant(page, {}, ui));
  EXPECT_NE(Launcher().find("Checked1=1"), std::string::npos);
}

// Both folders are empty here, and the working folder holds a Config.ini with Checked0=1. The
// defaults still read unchecked, so an empty folder is not resolved against the working folder.
// The working folder is restored right after opening so later tests are unaffected.
TEST_F(AssistantServer, EmptyFoldersReadAsUncheckedWithoutTheWorkingFolder) {
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(drive / "Mir");
  drive.Write("Mir/Config.ini", "[Setup]\r\nChecked0=1\r\n");  // would be read as a relative path
  page.当前登录器.clear();
  OpenAssistantTab(page, {}, ui);
  std::filesystem::current_path(cwd);
  EXPECT_FALSE(page.内挂.默认内挂.front().checked);
}

// Adds a temporary tool folder where presets are saved under 预设配置.
class AssistantPresets : public AssistantServer {
 protected:
  test::TempDir tool;
};

// The prompt offers the family name GEE as the default. The preset is saved in GBK as label=value
// lines under sections such as [内挂页面] and [默认控制]. Loading on old GOM matches by label, so 免助跑
// takes the saved value. 毒符互换 and 智能追踪, which the file does not hold, stay unchecked.
TEST_F(AssistantPresets, AGeePresetLoadsOnOldGomByLabel) {
  OpenAssistantTab(page, {}, ui);
  for (auto* list : {&page.内挂.内挂页面, &page.内挂.内挂控制, &page.内挂.默认内挂})
    for (AssistantItem& item : *list) item.checked = true;
  ui.textAnswers = {"我的GEE"};
  ASSERT_EQ(SaveAssistantPreset(page, tool.path(), ui), "我的GEE");
  EXPECT_EQ(ui.prompts, std::vector<std::string>{"是否保存预设？\r\n输入保存的名称 [GEE]"});
  const std::string saved = GbkToUtf8(tool.Read("预设配置/我的GEE.内挂预设"));
  EXPECT_TRUE(saved.starts_with("[内挂页面]\r\n基本=1\r\n")) << saved.substr(0, 40);
  EXPECT_NE(saved.find("[默认控制]\r\n显示血条=1"), std::string::npos);

  Choose(kOldGom);
  OpenAssistantTab(page, {}, ui);
  ASSERT_TRUE(LoadAssistantPreset(page, tool.path(), "我的GEE", ui));
  EXPECT_TRUE(Find(page.内挂.内挂控制, "免助跑")->checked);     // GEE has 免助跑 too
  EXPECT_FALSE(Find(page.内挂.内挂控制, "毒符互换")->checked);  // GEE has no such switch
  EXPECT_FALSE(Find(page.内挂.内挂控制, "智能追踪")->checked);
  EXPECT_TRUE(Find(page.内挂.内挂页面, "发言")->checked);
  EXPECT_FALSE(LoadAssistantPreset(page, tool.path(), "无此预设", ui));
  EXPECT_EQ(ui.notices.back(), "配置不存在");
}

// Every control was checked before the load, and none is checked after it. A load that finds no
// valid label=1 lines still succeeds and unchecks all items instead of keeping them.
TEST_F(AssistantPresets, APresetOfGarbageLinesUnchecksEverything) {
  OpenAssistantTab(page, {}, ui);
  for (AssistantItem& item : page.内挂.内挂控制) item.checked = true;
  tool.Write("预设配置/乱.内挂预设", "\x01\x02garbage\r\n[内挂控制\r\n=1\r\n显示血条\r\n[[x]]=\r\n\xFF\xFE");
  ASSERT_TRUE(LoadAssistantPreset(page, tool.path(), "乱", ui));
  for (const AssistantItem& item : page.内挂.内挂控制) EXPECT_FALSE(item.checked) << item.label;
}

// "默认" is refused as a name, so nothing is saved and the preset list stays empty.
TEST_F(AssistantPresets, TheBuiltInNameIsRefusedAndNoDefaultIsListed) {
  ui.textAnswers = {"默认"};
  EXPECT_FALSE(SaveAssistantPreset(page, tool.path(), ui));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"默认为内置预设，请换个名字"});
  EXPECT_TRUE(PresetStore(tool.path(), PresetKind::kAssistant).List().empty());
}

}  // namespace
}  // namespace qx
