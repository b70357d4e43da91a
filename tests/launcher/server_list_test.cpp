// The server list generator: templates and the address history in 列表备份, the
// placeholders, quick fill and the generated file.
#include "launcher/server_list/server_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/text/gbk.h"
#include "launcher/launcher_pages.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary tool folder with context.toolDir pointed at it, plus an empty
// page and a scripted UI. The history file is 列表备份/微端记录.TXT under that folder.
class ServerListFolder : public testing::Test {
 protected:
  ServerListFolder() { context.toolDir = tool.path(); }
  // Writes and reads raw bytes with no conversion, so a test can plant UTF-8 history and check
  // that the code rewrites it as GBK.
  void History(std::string_view bytes) const { tool.Write("列表备份/微端记录.TXT", bytes); }
  std::string HistoryBytes() const { return tool.Read("列表备份/微端记录.TXT"); }

  test::TempDir tool;
  EngineContext context;
  LauncherPages page;
  test::ScriptedUi ui;
};

// The values array is ordered as name, server IP, server port, micro IP, micro port (cases one and
// two show this). Text that a value brings in is never scanned again. So the value "{名称}{名称}" put
// into two placeholders gives four literal copies. An unclosed "{名称" stays as it is, and empty
// values leave nothing behind.
TEST(ServerListFill, PlaceholdersAreReplacedInOnePassEach) {
  const struct {
    const char *text, *expected;
    std::array<std::string, 5> values;
  } cases[] = {
      {"{名称}|{服务端IP}:{服务端端口}", "一区|10.0.0.5:7000", {"一区", "10.0.0.5", "7000", "", ""}},
      {"{名称}-{名称}{微端IP}:{微端端口}", "甲-甲1.1.1.1:80", {"甲", "", "", "1.1.1.1", "80"}},
      {"<{名称}>", "<{名称}>", {"{名称}", "", "", "", ""}},
      {"{名称}{名称}", "{名称}{名称}{名称}{名称}", {"{名称}{名称}", "", "", "", ""}},
      {"{名称", "{名称", {"x", "", "", "", ""}},
      {"{服务端IP}{微端IP}", "", {"", "", "", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(FillPlaceholders(c.text, c.values), c.expected) << c.text;
}

// Names are refused if they have separators of either kind, a drive prefix, "..", a tab or no text
// at all. The history file's name is refused in either case. A name without an extension, such as
// "x", is accepted.
TEST(ServerListNames, TemplateNamesStayInTheFolder) {
  for (const char* name : {"..\\x", "a/b", "C:x", "微端记录.TXT", "微端记录.txt", "", "..", "a\tb"})
    EXPECT_FALSE(IsTemplateName(name)) << name;
  for (const char* name : {"默认模板.TXT", "a.b.txt", "x"}) EXPECT_TRUE(IsTemplateName(name)) << name;
}

// The expected list sorts without regard to case (A, b, c) and puts 默认模板 after the ASCII names. It
// leaves out x.ini, the history file and the folder d.TXT. The history comes back without blank
// lines and is rewritten as GBK with CRLF and no final line break. 文本 holds the GBK template
// converted to UTF-8.
TEST_F(ServerListFolder, PreparationListsTemplatesReadsTheHistoryAndLoadsTheCurrentTemplate) {
  for (const char* name : {"b.TXT", "A.txt", "c.Txt", "微端记录.txt", "x.ini", "d.TXT/in.TXT"})
    tool.Write(std::string("列表备份/") + name, "t");
  tool.Write("列表备份/默认模板.TXT", Utf8ToGbk("{名称}\r\n区"));
  fs::remove(tool / "列表备份/微端记录.txt");
  History("1.1.1.1\n\n2.2.2.2\r\n中文地址\r\n");  // UTF-8 with LF
  page.配置选择夹 = kServerListTab;
  PrepareServerListPage(page, context, ui);
  EXPECT_EQ(page.列表.模板.items, (std::vector<std::string>{"A.txt", "b.TXT", "c.Txt", "默认模板.TXT"}));
  EXPECT_EQ(page.列表.微端记录.items, (std::vector<std::string>{"1.1.1.1", "2.2.2.2", "中文地址"}));
  EXPECT_EQ(HistoryBytes(), Utf8ToGbk("1.1.1.1\r\n2.2.2.2\r\n中文地址"));
  EXPECT_EQ(page.列表.文本, "{名称}\r\n区");
  EXPECT_TRUE(ui.notices.empty());
}

// The first call has no 列表备份 folder, and it must not create the history file. A directory then
// stands where the history file should be. Reading it yields an empty list, and remembering an
// address returns false without touching that directory or raising a notice.
TEST_F(ServerListFolder, AMissingHistoryIsNotCreatedAndAnUnreadableOneNotReplaced) {
  PrepareServerListPage(page, context, ui);
  EXPECT_FALSE(fs::exists(tool / "列表备份/微端记录.TXT"));
  fs::create_directories(tool / "列表备份/微端记录.TXT/x");  // there, but no file to read
  PrepareServerListPage(page, context, ui);
  EXPECT_TRUE(page.列表.微端记录.items.empty());
  EXPECT_FALSE(RememberMicroAddress(tool.path(), "1.2.3.4"));
  EXPECT_TRUE(fs::is_directory(tool / "列表备份/微端记录.TXT/x"));
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(ServerListFolder, GeneratingTwiceLeavesTheAddressOnceOnTop) {
  History("5.5.5.5\r\n1.2.3.4\r\n  \r\n5.5.5.5\r\n6.6.6.6");
  page.列表.文本 = "{名称}|{服务端IP}:{服务端端口}";
  page.列表.名称.text = "一区";
  page.列表.服务端IP.text = "10.0.0.5";
  page.列表.服务端端口.text = "7000";
  page.列表.微端IP.text = "1.2.3.4";
  const std::string target = tool / "out/一区";
  fs::create_directories(tool / "out");
  ui.folderAnswers = {target, target + ".txt"};
  GenerateServerList(page, context, ui);
  GenerateServerList(page, context, ui);
  EXPECT_EQ(ui.prompts, (std::vector<std::string>{"保存文件", "保存文件"}));
  EXPECT_EQ(tool.Read("out/一区.txt"), Utf8ToGbk("一区|10.0.0.5:7000"));
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(HistoryBytes(), "1.2.3.4\r\n5.5.5.5\r\n6.6.6.6\r\n");
  EXPECT_TRUE(ui.notices.empty());
}

// GenerateServerList runs with no folder answers scripted, which counts as a cancelled dialog, so
// the history stays unchanged. The read-only list file then makes WriteServerList return false.
// The old bytes are kept, and one notice names the full path.
TEST_F(ServerListFolder, ACancelledDialogOrAFailedWriteLeavesTheHistoryAlone) {
  History("5.5.5.5");
  page.列表.微端IP.text = "1.2.3.4";
  GenerateServerList(page, context, ui);  // cancelled
  tool.Write("list.txt", "old");
  const std::string target = tool / "list.txt";
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
  EXPECT_FALSE(WriteServerList(page.列表, tool.path(), target, ui));
  EXPECT_EQ(tool.Read("list.txt"), "old");
  EXPECT_EQ(ui.notices, std::vector<std::string>{"以下文件无法写入：" + target});
  EXPECT_EQ(HistoryBytes(), "5.5.5.5");
}

// Each of the four bad names raises one notice in Choose and one in Save, which makes eight. 文本,
// the file outside the folder and the absent history stay unchanged. Saving with an empty name
// fails silently. A valid new name is saved as GBK with its CRLF kept.
TEST_F(ServerListFolder, TemplatesLoadAndSaveOnlyInsideTheFolder) {
  tool.Write("列表备份/甲.TXT", Utf8ToGbk("甲{名称}"));
  tool.Write("秘密.TXT", "secret");
  page.列表.模板.text = "甲.TXT";
  ChooseListTemplate(page, context, ui);
  EXPECT_EQ(page.列表.文本, "甲{名称}");
  for (const char* name : {"..\\秘密.TXT", "../秘密.TXT", "C:x", "微端记录.TXT"}) {
    page.列表.模板.text = name;
    ChooseListTemplate(page, context, ui);
    SaveListTemplate(page, context, ui);
  }
  EXPECT_EQ(page.列表.文本, "甲{名称}");
  EXPECT_EQ(tool.Read("秘密.TXT"), "secret");
  EXPECT_FALSE(fs::exists(tool / "列表备份/微端记录.TXT"));
  EXPECT_EQ(ui.notices.size(), 8u);
  EXPECT_EQ(ui.notices.front(), kTemplateNameNotice);
  ui.notices.clear();
  page.列表.模板.text = "";
  SaveListTemplate(page, context, ui);
  EXPECT_TRUE(ui.notices.empty());
  page.列表.模板.text = "新.TXT";
  page.列表.文本 = "乙\r\n";
  SaveListTemplate(page, context, ui);
  EXPECT_EQ(tool.Read("列表备份/新.TXT"), Utf8ToGbk("乙\r\n"));
}

// Config.ini is read from the chosen directory on the temporary drive. GameName 热血12区七区 fills in
// only 热血, the server IP comes from context.localIp, and the port comes from [LoginGate] GatePort.
TEST_F(ServerListFolder, QuickFillTakesTheZoneNameAddressAndGatePort) {
  test::TempDrive drive;
  drive.Write("Mir/Config.ini", Utf8ToGbk("[GameConf]\r\nGameName=热血12区七区\r\n[LoginGate]\r\nGatePort=7100\r\n"));
  context.localIp = "8.8.8.8";
  page.当前选择目录 = "D:\\Mir\\";
  QuickFillServerList(page, context, ui);
  EXPECT_EQ(page.列表.名称.text, "热血");
  EXPECT_EQ(page.列表.服务端IP.text, "8.8.8.8");
  EXPECT_EQ(page.列表.服务端端口.text, "7100");

  // When GameName is missing, one notice is raised and neither field changes, even though a new
  // GatePort of 7200 is present.
  drive.Write("Mir/Config.ini", "[LoginGate]\r\nGatePort=7200\r\n");
  QuickFillServerList(page, context, ui);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"Config.ini中无GameName"});
  EXPECT_EQ(page.列表.名称.text, "热血");
  EXPECT_EQ(page.列表.服务端端口.text, "7100");

  // With no directory chosen, no further notice is added.
  page.当前选择目录.clear();
  QuickFillServerList(page, context, ui);
  EXPECT_EQ(ui.notices.size(), 1u);
}

}  // namespace
}  // namespace qx
