/*
 * Tests the guide list kept in the tool folder's QX引导列表.TXT, both through the library calls and
 * through the qx guide commands. It covers writing the defaults when the file is missing,
 * splitting a line into name, path and icon, reading, deleting and adding entries, and opening an
 * entry under each installation root. GuideTest gives every test a fresh tool folder through
 * ToolDirScope. Its ScriptedUi hands out the queued textAnswers one per prompt and records prompts
 * and notices. File contents are compared as raw bytes against kDefaultGuideGbk, so any change in
 * encoding or line endings shows up directly.
 */
#include <gtest/gtest.h>

#include "common/platform/fake/fake_services.h"
#include "common/text/gbk.h"
#include "dirs/directory_page.h"
#include "dirs/guide_file.h"
#include "dirs/guide_open.h"
#include "support/run_cli.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/tool_dir_scope.h"

namespace qx {
namespace {

// The default guide as GBK bytes, written out here rather than converted, so a codec
// fault cannot hide.
const std::string kDefaultGuideGbk =
    "QM\xBD\xC5\xB1\xBE=Mir200\\Envir\\MapQuest_def\\QManage.txt\r\n"
    "QF\xBD\xC5\xB1\xBE=Mir200\\Envir\\Market_def\\QFunction-0.txt\r\n"
    "\xBB\xFA\xC6\xF7\xC8\xCB\xC5\xE4\xD6\xC3=Mir200\\Envir\\Robot_def\\\xA1\xBE\xBB\xFA\xC6\xF7\xC8\xCB\xA1\xBF."
    "txt\r\n"
    "\xBB\xFA\xC6\xF7\xC8\xCB\xBD\xC5\xB1\xBE=Mir200\\Envir\\Robot_def\\RobotManage.txt\r\n"
    "\xB9\xDC\xC0\xED\xD4\xB1\xC1\xD0\xB1\xED=Mir200\\Envir\\AdminList.txt\r\n"
    "\xCB\xA2\xB9\xD6\xC1\xD0\xB1\xED=Mir200\\Envir\\MonGen.txt\r\n"
    "NPC\xC1\xD0\xB1\xED=Mir200\\Envir\\MerChant.txt\r\n"
    "\xB5\xD8\xCD\xBC\xC1\xD0\xB1\xED=Mir200\\Envir\\MapInfo.txt\r\n"
    "Mir200\xC4\xBF\xC2\xBC=Mir200\r\n"
    "Envir\xC4\xBF\xC2\xBC=Mir200\\Envir\r\n"
    "MapQuest_def=Mir200\\Envir\\MapQuest_def\r\n"
    "Market_def=Mir200\\Envir\\Market_def\r\n"
    "QuestDiary=Mir200\\Envir\\QuestDiary\r\n"
    "\xB1\xAC\xC2\xCA\xC4\xBF\xC2\xBC=Mir200\\Envir\\MonItems\r\n"
    "\xBB\xFA\xC6\xF7\xC8\xCB\xC4\xBF\xC2\xBC=Mir200\\Envir\\Robot_def";

// toolDir must stay declared after tool. Members are initialized in declaration order, and toolDir
// reads tool.dir.path().
class GuideTest : public ::testing::Test {
 protected:
  // Returns the file's undecoded bytes, so every comparison with it is byte for byte.
  std::string Guide() const { return tool.dir.Read("QX引导列表.TXT"); }
  test::ToolDirScope tool;
  std::string toolDir = tool.dir.path();
  test::ScriptedUi ui;
};

// The second call finds "mine" in place and leaves it alone, yet still returns true. A guide that
// already exists counts as success, not as failure.
TEST_F(GuideTest, TheDefaultsAreWrittenOnceByteForByte) {
  ASSERT_TRUE(WriteDefaultGuideWhenMissing(toolDir));
  EXPECT_EQ(Guide(), kDefaultGuideGbk);
  tool.dir.Write("QX引导列表.TXT", "mine");
  ASSERT_TRUE(WriteDefaultGuideWhenMissing(toolDir));
  EXPECT_EQ(Guide(), "mine");
}

// label names the instantiated case. name and path are what ParseGuideLine should yield, and icon
// is what GuideIconOf should give for that parsed path.
struct LineCase {
  const char* label;
  const char* line;
  const char* name;
  const char* path;
  GuideIcon icon;
};

class GuideLineTest : public ::testing::TestWithParam<LineCase> {};

// The 4 passed in is carried unchanged into entry.line, so callers can later delete or open by the
// file's line number.
TEST_P(GuideLineTest, SplitsAtOneEqualsSignAndPicksTheIcon) {
  const GuideEntry entry = ParseGuideLine(GetParam().line, 4);
  EXPECT_EQ(entry.line, 4);
  EXPECT_EQ(entry.name, GetParam().name);
  EXPECT_EQ(entry.path, GetParam().path);
  EXPECT_EQ(GuideIconOf(entry.path), GetParam().icon);
}

// A single '=' splits name from path. With no '=' the whole line is the path, and the name is its
// last backslash part ("Config.INI"). With two '=' nothing is split, and the whole line is both
// name and path. A path with no extension gives kFolder, an upper-case ".INI" gives kIni, and
// "a.TXT.bak" still gives kText.
INSTANTIATE_TEST_SUITE_P(
    Lines, GuideLineTest,
    ::testing::Values(
        LineCase{"NamedText", "刷怪列表=Mir200\\Envir\\MonGen.txt", "刷怪列表", "Mir200\\Envir\\MonGen.txt",
                 GuideIcon::kText},
        LineCase{"NamedFolder", "Envir目录=Mir200\\Envir", "Envir目录", "Mir200\\Envir", GuideIcon::kFolder},
        LineCase{"BarePathNamedByItsFile", "D:\\Mir\\Config.INI", "Config.INI", "D:\\Mir\\Config.INI", GuideIcon::kIni},
        LineCase{"SeveralEqualsAreAPath", "a=b=c.exe", "a=b=c.exe", "a=b=c.exe", GuideIcon::kOther},
        LineCase{"TxtAnywhereInThePath", "x=Mir200\\a.TXT.bak", "x", "Mir200\\a.TXT.bak", GuideIcon::kText}),
    [](const auto& info) { return std::string(info.param.label); });

// The appended bare path "Mir200\Envir" becomes entry 16, named "Envir": the 15 default lines plus
// it. Several default lines also contain "Mir200\Envir", so deletion must match the whole line at
// number 16. Getting back exactly kDefaultGuideGbk shows that the "\r\n" before the deleted last
// line goes as well.
TEST_F(GuideTest, DeletingALineLeavesLinesThatContainItByteForByte) {
  tool.dir.Write("QX引导列表.TXT", kDefaultGuideGbk + "\r\nMir200\\Envir");
  const std::vector<GuideEntry> entries = ReadGuide(toolDir);
  ASSERT_EQ(entries.size(), 16u);
  EXPECT_EQ(entries[15].name, "Envir");
  EXPECT_EQ(DeleteGuideLine(toolDir, 16, "Mir200\\Envir"), GuideDelete::kDeleted);
  EXPECT_EQ(Guide(), kDefaultGuideGbk);
}

TEST_F(GuideTest, ALineChangedMeanwhileIsNotDeleted) {
  tool.dir.Write("QX引导列表.TXT", kDefaultGuideGbk);
  EXPECT_EQ(DeleteGuideLine(toolDir, 2, "刷怪列表=Mir200\\Envir\\MonGen.txt"), GuideDelete::kChanged);
  EXPECT_EQ(DeleteGuideLine(toolDir, 99, "x"), GuideDelete::kChanged);
  EXPECT_EQ(Guide(), kDefaultGuideGbk);
}

// The blank last line is dropped when the list is rewritten. The first path contains "MIR200", so
// the stored path starts at that part, matched regardless of case and kept in its own case. The
// second path has no such part and is stored whole. Each prompt offers the file name in brackets
// as the default, and the new names are stored in GBK.
TEST_F(GuideTest, AddingKeepsThePathFromMir200OnOrTheWholePath) {
  tool.dir.Write("QX引导列表.TXT", Utf8ToGbk("a=Mir200\r\n\r\n"));
  ui.textAnswers = {std::string("刷怪"), std::string("外部")};
  ASSERT_TRUE(AddGuideEntry(toolDir, "D:\\Srv\\MIR200\\Envir\\MonGen.txt", ui));
  ASSERT_TRUE(AddGuideEntry(toolDir, "E:\\Tools\\note.txt", ui));
  EXPECT_EQ(ui.prompts, (std::vector<std::string>{"输入保存的名称 [MonGen.txt]", "输入保存的名称 [note.txt]"}));
  // Lines are joined by "\r\n" with none after the last one.
  EXPECT_EQ(GbkToUtf8(Guide()), "a=Mir200\r\n刷怪=MIR200\\Envir\\MonGen.txt\r\n外部=E:\\Tools\\note.txt");
}

// LF-only lines are rewritten joined by "\r\n". The old trailing newline becomes the separator
// before the new entry, and nothing follows it.
TEST_F(GuideTest, AddingToAnLfOnlyGuideWritesItBackWithCrLf) {
  tool.dir.Write("QX引导列表.TXT", "a=Mir200\nb=E:\\b.txt\n");
  ui.textAnswers = {std::string("c")};
  ASSERT_TRUE(AddGuideEntry(toolDir, "E:\\c.txt", ui));
  EXPECT_EQ(Guide(), "a=Mir200\r\nb=E:\\b.txt\r\nc=E:\\c.txt");
}

// These bytes do not decode as GBK, yet the old line is kept verbatim with its "\r\n", and the new
// entry is simply appended after it.
TEST_F(GuideTest, AddingKeepsTheBytesOfOtherLinesThatAreNotGbk) {
  const std::string old = "a\xFF=Mir200\x81\r\n";
  tool.dir.Write("QX引导列表.TXT", old);
  ui.textAnswers = {std::string("b")};
  ASSERT_TRUE(AddGuideEntry(toolDir, "E:\\x.txt", ui));
  EXPECT_EQ(Guide(), old + "b=E:\\x.txt");
}

// One answer per call: a name holding '=', a name with a character GBK cannot encode, an empty
// name, and a cancelled prompt (nullopt). All four calls return false, and only two leave a
// notice, the first being the '=' refusal. The guide is never touched.
TEST_F(GuideTest, AddingRefusesEqualsSignsAndTextGbkCannotHold) {
  tool.dir.Write("QX引导列表.TXT", "a=b");
  ui.textAnswers = {std::string("x=y"), std::string("笑😀"), std::string(""), std::nullopt};
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(AddGuideEntry(toolDir, "D:\\x.txt", ui));
  EXPECT_EQ(ui.notices.size(), 2u);
  EXPECT_EQ(ui.notices[0], "名称不能含有“=”");
  EXPECT_EQ(Guide(), "a=b");
}

TEST_F(GuideTest, AUtf8GuideIsReadAndWrittenBackInGbk) {
  tool.dir.Write("QX引导列表.TXT", "刷怪列表=Mir200\\Envir\\MonGen.txt\n地图=Mir200\\Envir\\MapInfo.txt\n");
  const std::vector<GuideEntry> entries = ReadGuide(toolDir);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].name, "地图");
  EXPECT_EQ(DeleteGuideLine(toolDir, 1, entries[0].text), GuideDelete::kDeleted);
  EXPECT_EQ(Guide(), Utf8ToGbk("地图=Mir200\\Envir\\MapInfo.txt"));
}

// robotTxt is written to Robot.txt in GBK. opened is the one path PlanGuideOpen must return, or
// empty when the script must be skipped with a notice instead.
struct RobotCase {
  const char* label;
  const char* robotTxt;  // nullptr: no file
  const char* opened;    // empty: skipped
};

class RobotScriptTest : public ::testing::TestWithParam<RobotCase> {};

// The entry points at the robot config file. Planning it opens the script that Robot.txt names on
// its last line that does not start with ';', inside Robot_def under the root. When that name
// cannot be used, nothing is opened and the notice gives Robot.txt's full path under the root.
TEST_P(RobotScriptTest, TheLastLineNotACommentNamesTheScript) {
  test::TempDrive drive;
  if (GetParam().robotTxt) drive.Write("Mir/Mir200/Envir/Robot.txt", Utf8ToGbk(GetParam().robotTxt));
  const GuideEntry entry = ParseGuideLine("机器人配置=Mir200\\Envir\\Robot_def\\【机器人】.txt", 3);
  const GuideOpenPlan plan = PlanGuideOpen(entry, {"D:\\Mir\\"});
  // opened is a C string, so testing its first character tells an expected path from the empty
  // "skip" case.
  if (*GetParam().opened) {
    EXPECT_EQ(plan.paths, (std::vector<std::string>{GetParam().opened}));
    EXPECT_TRUE(plan.notices.empty());
  } else {
    EXPECT_TRUE(plan.paths.empty());
    EXPECT_EQ(plan.notices,
              (std::vector<std::string>{"Robot.txt中的脚本名不是文件名，已跳过：D:\\Mir\\Mir200\\Envir\\Robot.txt"}));
  }
}

// In LastLine the script name follows the number and space of "1 每日奖励"; the later ";2 旧的" is
// passed over as a comment. With no Robot.txt, or only commented lines, AutoRunRobot.txt is
// opened. A name holding "..\" yields no path, only the notice.
INSTANTIATE_TEST_SUITE_P(
    Robots, RobotScriptTest,
    ::testing::Values(RobotCase{"LastLine", "0 AutoRunRobot\r\n1 每日奖励\r\n;2 旧的\r\n",
                                "D:\\Mir\\Mir200\\Envir\\Robot_def\\每日奖励.txt"},
                      RobotCase{"NoFile", nullptr, "D:\\Mir\\Mir200\\Envir\\Robot_def\\AutoRunRobot.txt"},
                      RobotCase{"OnlyComments", ";0 a\r\n;1 b", "D:\\Mir\\Mir200\\Envir\\Robot_def\\AutoRunRobot.txt"},
                      RobotCase{"ParentPathSkipped", "0 ..\\x.bat\r\n", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// A relative path is joined to every root, whether or not the root ends in a backslash ("D:\B"
// gives "D:\B\Mir200\..."). An absolute path opens once and ignores the roots. A path holding ".."
// opens nothing and leaves one notice.
TEST_F(GuideTest, OpeningARelativeEntryOpensItInEveryTickedInstallation) {
  test::FakeShell shell;
  test::FakeClock clock;
  const DirectoryContext context{toolDir, &shell, nullptr, nullptr, &clock};
  const GuideEntry relative = ParseGuideLine("刷怪列表=Mir200\\Envir\\MonGen.txt", 6);
  OpenGuideEntry(relative, {"D:\\A\\", "D:\\B", "E:\\C\\"}, context, ui);
  ASSERT_EQ(shell.opened.size(), 3u);
  EXPECT_EQ(shell.opened[1].first, "D:\\B\\Mir200\\Envir\\MonGen.txt");
  // Three opens need at least two pauses between them. The check uses >= so that extra waiting
  // also passes.
  EXPECT_GE(clock.slept, 2 * kGuideOpenPauseMs);

  OpenGuideEntry(ParseGuideLine("D:\\Tools\\a.txt", 1), {"D:\\A\\", "D:\\B\\"}, context, ui);
  ASSERT_EQ(shell.opened.size(), 4u);
  EXPECT_EQ(shell.opened[3].first, "D:\\Tools\\a.txt");

  OpenGuideEntry(ParseGuideLine("x=..\\..\\Windows", 1), {"D:\\A\\"}, context, ui);
  EXPECT_EQ(shell.opened.size(), 4u);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"引导路径不能含有“..”：..\\..\\Windows"}));
}

TEST_F(GuideTest, OpenExitsOneWhenItRefuses) {
  tool.dir.Write("QX引导列表.TXT", "x=..\\..\\Windows\r\n刷怪列表=Mir200\\Envir\\MonGen.txt\r\n");
  for (const bool print : {false, true}) {
    std::vector<std::string> args = {"guide", "open", "1", "--root", "D:\\A"};
    if (print) args.push_back("--print");
    const test::CliResult refused = test::RunQx(args);
    EXPECT_EQ(refused.code, 1) << print;
    EXPECT_EQ(refused.err, "引导路径不能含有“..”：..\\..\\Windows\n") << print;
    EXPECT_EQ(refused.out, "");
  }
  const test::CliResult printed = test::RunQx({"guide", "open", "2", "--root", "D:\\A", "--print"});
  EXPECT_EQ(printed.code, 0) << printed.err;
  EXPECT_EQ(printed.out, "D:\\A\\Mir200\\Envir\\MonGen.txt\n");
}

TEST_F(GuideTest, TheGuideCommands) {
  test::CliResult result = test::RunQx({"--json", "guide", "list"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_TRUE(
      result.out.starts_with(R"([{"line":1,"name":"QM脚本","path":"Mir200\\Envir\\MapQuest_def\\QManage.txt"},)"))
      << result.out;
  EXPECT_EQ(Guide(), kDefaultGuideGbk);

  result = test::RunQx({"guide", "add", "怪物", "D:\\Srv\\Mir200\\Envir\\Monster.txt"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(test::RunQx({"guide", "open", "16", "--root", "D:\\A", "--root", "D:\\B\\", "--print"}).out,
            "D:\\A\\Mir200\\Envir\\Monster.txt\nD:\\B\\Mir200\\Envir\\Monster.txt\n");
  EXPECT_EQ(test::RunQx({"guide", "add", "a=b", "D:\\x"}).code, 1);
  EXPECT_EQ(test::RunQx({"guide", "open", "16", "--print"}).code, 2);  // relative: needs --root
  EXPECT_EQ(test::RunQx({"guide", "delete", "16"}).code, 0);
  EXPECT_EQ(Guide(), kDefaultGuideGbk);
  EXPECT_EQ(test::RunQx({"guide", "delete", "16"}).code, 2);
}

}  // namespace
}  // namespace qx
