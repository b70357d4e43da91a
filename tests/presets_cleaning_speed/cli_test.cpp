// qx preset list|show|save and qx engine clean|speed-limit|gom-smart, run in-process.
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/json/json_document.h"
#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "engine/engine_family.h"
#include "engine/sample_installation.h"
#include "server_folder.h"
#include "support/parsed_json.h"
#include "support/run_cli.h"
#include "support/tool_dir_scope.h"
#include "tool/builtin_presets.h"

namespace qx {
namespace {

using test::ToolDirScope;

using test::Parsed;

// Runs the CLI with true as its last argument and the given input as stdin. The clean tests use
// this call as the terminal case, unlike test::RunQx.
test::CliResult RunInteractive(const std::vector<std::string>& args, const std::string& input) {
  std::ostringstream out, err;
  std::istringstream in(input);
  const int code = cli::RunCli(args, out, err, in, true);
  return {code, out.str(), err.str()};
}

// A saved preset's kind comes from its file suffix, and the kind may be named in Chinese or
// English. Listing writes the built-in preset file, which must equal BuiltInEnginePreset(). An
// unknown kind exits with code 2.
TEST(PresetCli, ListsTheBuiltInPresetFirstThenTheSavedOnes) {
  ToolDirScope tool;
  tool.dir.Write("预设配置/GEE.引擎预设", "[引擎配置]\r\n");
  tool.dir.Write("预设配置/GOM.登录器预设", "[登录器配置]\r\n");
  const auto result = test::RunQx({"preset", "list", "引擎"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, "默认\nGEE\n");
  EXPECT_EQ(tool.dir.Read("预设配置/默认.引擎预设"), BuiltInEnginePreset()) << "prepared as the window does";
  EXPECT_EQ(test::RunQx({"--json", "preset", "list", "launcher"}).out, "[\"默认\",\"GOM\"]\n");
  EXPECT_EQ(test::RunQx({"--json", "preset", "list", "内挂"}).out, "[]\n");
  EXPECT_EQ(test::RunQx({"preset", "list", "其他"}).code, 2);
}

// The preset file is GBK. Items it lacks still appear in the page with values not taken from the
// file, and 真 is shown as true. With --family 0, boxes disabled for that family stay empty. A
// missing preset or a name reaching outside the folder exits with 1; 内挂 without --family exits
// with 2.
TEST(PresetCli, ShowPrintsWhatLoadingSetsForTheFamily) {
  ToolDirScope tool;
  tool.dir.Write("预设配置/半.引擎预设", Utf8ToGbk("[引擎配置]\r\n登录网关端口1=8000\r\n数据备份开关=真\r\n"));
  const auto all = test::RunQx({"preset", "show", "引擎", "半"});
  ASSERT_EQ(all.code, 0) << all.err;
  const JsonDocument page = Parsed(all.out);
  EXPECT_EQ(page.GetText("引擎_配置_登录网关端口1"), "8000");
  EXPECT_EQ(page.GetText("引擎_配置_游戏网关端口8"), "7012");
  EXPECT_EQ(page.GetText("引擎_配置_数据备份"), "true");
  EXPECT_EQ(page.GetText("引擎_配置_游戏网关连接1"), "7013");
  const JsonDocument family0 = Parsed(test::RunQx({"preset", "show", "引擎", "半", "--family", "0"}).out);
  EXPECT_EQ(family0.GetText("引擎_配置_游戏网关连接1"), "") << "disabled boxes are not loaded";
  EXPECT_EQ(family0.GetText("引擎_配置_多线程网关"), "false");

  const auto missing = test::RunQx({"preset", "show", "引擎", "无"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("配置不存在"), std::string::npos);
  EXPECT_EQ(test::RunQx({"preset", "show", "引擎", "..\\..\\x"}).code, 1);
  EXPECT_EQ(test::RunQx({"preset", "show", "登录器", "默认"}).code, 0) << "the launcher kind shows its own page";
  EXPECT_EQ(test::RunQx({"preset", "show", "内挂", "x"}).code, 2) << "内挂 needs the family";
}

// true becomes 真, boxes the page leaves out become 假, and the zone name is dropped. The file holds
// exactly 44 items, counted by its '=' signs.
TEST(PresetCli, SaveWritesThePagesFortyFourItems) {
  ToolDirScope tool;
  tool.dir.Write("page.json",
                 R"({"引擎_配置_登录网关端口1": "7100", "引擎_配置_数据备份": true, "引擎_配置_区名": "一区"})");
  const auto result = test::RunQx({"preset", "save", "engine", "一区", "--page", tool.dir / "page.json"});
  ASSERT_EQ(result.code, 0) << result.err;
  const std::string file = tool.dir / "预设配置/一区.引擎预设";
  EXPECT_EQ(ReadItem(file, "引擎配置", "登录网关端口1"), "7100");
  EXPECT_EQ(ReadItem(file, "引擎配置", "数据备份开关"), "真");
  EXPECT_EQ(ReadItem(file, "引擎配置", "登录网关1"), "假");
  EXPECT_EQ(ReadItem(file, "引擎配置", "区名", "缺"), "缺") << "the zone name is not part of a preset";
  const std::string text = tool.dir.Read("预设配置/一区.引擎预设");
  EXPECT_EQ(std::count(text.begin(), text.end(), '='), 44);
}

// Each refused name exits with 2. The built-in file is left as built, and nothing is written
// beside the preset folder. A page key that names no control exits with 1 instead.
TEST(PresetCli, SaveRefusesTheBuiltInNameAndNamesOutsideTheFolder) {
  ToolDirScope tool;
  tool.dir.Write("page.json", R"({"引擎_配置_登录网关端口1": "1"})");
  for (const char* name : {"默认", "..\\默认", "../x", "a/b", ""}) {
    const auto result = test::RunQx({"preset", "save", "引擎", name, "--page", tool.dir / "page.json"});
    EXPECT_EQ(result.code, 2) << name;
  }
  EXPECT_NE(
      test::RunQx({"preset", "save", "引擎", "默认", "--page", tool.dir / "page.json"}).err.find("默认为内置预设"),
      std::string::npos);
  EXPECT_EQ(tool.dir.Read("预设配置/默认.引擎预设"), BuiltInEnginePreset());
  EXPECT_FALSE(std::filesystem::exists(tool.dir / "默认.引擎预设"));
  EXPECT_FALSE(std::filesystem::exists(tool.dir / "x.引擎预设"));
  tool.dir.Write("bad.json", R"({"引擎_配置_无此控件": "1"})");
  EXPECT_EQ(test::RunQx({"preset", "save", "引擎", "坏", "--page", tool.dir / "bad.json"}).code, 1);
}

// Each test starts from a GEE sample installation at server.root.
class OneClickCli : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(BuildSampleInstallation(server.root, kGee)); }
  test::ServerFolder server;
};

// Without a terminal and without --yes, clean exits with 2 and deletes nothing.
TEST_F(OneClickCli, CleanRefusesWithoutYesWhenNotATerminal) {
  server.Write("DBServer\\FDB\\Mir.DB", "x");
  const auto result = test::RunQx({"engine", "clean", "D:\\Mir"});
  EXPECT_EQ(result.code, 2);
  EXPECT_TRUE(server.Exists("DBServer\\FDB\\Mir.DB"));
  const auto done = test::RunQx({"engine", "clean", "D:\\Mir", "--yes"});
  EXPECT_EQ(done.code, 0) << done.err;
  EXPECT_EQ(done.out, "完成\n");
  EXPECT_FALSE(server.Exists("DBServer\\FDB\\Mir.DB"));
}

// The prompt shows the folder with a trailing backslash, and an "n" answer exits with 1. The
// family may be given by name as well as number.
TEST_F(OneClickCli, CleanAsksOnATerminal) {
  server.Write("DBServer\\FDB\\Mir.DB", "x");
  const auto no = RunInteractive({"engine", "clean", "D:\\Mir"}, "n\n");
  EXPECT_EQ(no.code, 1);
  EXPECT_EQ(no.out, "是否清理【D:\\Mir\\】数据？[y/N] ");
  EXPECT_TRUE(server.Exists("DBServer\\FDB\\Mir.DB"));
  const auto yes = RunInteractive({"engine", "clean", "D:\\Mir", "--family", "新GOM"}, "y\n");
  EXPECT_EQ(yes.code, 0) << yes.err;
  EXPECT_FALSE(server.Exists("DBServer\\FDB\\Mir.DB"));
}

// A folder with no engine gives nothing to detect the family from, so it is refused until --family
// is given.
TEST_F(OneClickCli, CleanNeedsAFamilyWhereThereIsNoEngine) {
  test::ServerFolder bare;
  bare.Write("DBServer\\FDB\\Mir.DB", "x");
  EXPECT_EQ(test::RunQx({"engine", "clean", bare.Host(""), "--yes"}).code, 2);
  EXPECT_TRUE(bare.Exists("DBServer\\FDB\\Mir.DB"));
  EXPECT_EQ(test::RunQx({"engine", "clean", bare.Host(""), "--yes", "--family", "0"}).code, 0);
  EXPECT_FALSE(bare.Exists("DBServer\\FDB\\Mir.DB"));
}

// The report names family 1 and the table written; requesting family 2 fails with 1 and mentions
// family 1 in the error.
TEST_F(OneClickCli, SpeedLimitWritesTheTablesOfTheGeeFamily) {
  WriteItems(server.Host("Mir200/!Setup.txt"),
             {{"Setup", "HitFrameTime", "700"}, {"Setup", "IncSpeedDecInterval", "10"}});
  const auto result = test::RunQx({"--json", "engine", "speed-limit", "D:\\Mir", "--threshold", "-50"});
  ASSERT_EQ(result.code, 0) << result.err;
  const JsonDocument report = Parsed(result.out);
  EXPECT_EQ(report.GetText("family"), "1");
  EXPECT_EQ(report.GetText("tables[0]"), "RunGate\\HitIntervals.ini");
  EXPECT_EQ(ReadItem(server.Host("RunGate/HitIntervals.ini"), "Intervals", "Speed10"), "550");
  const auto wrong = test::RunQx({"engine", "speed-limit", "D:\\Mir", "--threshold", "-50", "--family", "2"});
  EXPECT_EQ(wrong.code, 1);
  EXPECT_NE(wrong.err.find("family 1"), std::string::npos);
}

// A second identical run changes nothing and says the mode is already set. Plug-load 3 is rejected
// as a usage error.
TEST_F(OneClickCli, GomSmartAppliesTheOptionsOnce) {
  const std::string setup = server.Host("Mir200/!Setup.txt");
  WriteItem(setup, "Setup", "SpellFrameTime", "300");
  const std::vector<std::string> args = {"engine",    "gom-smart",   "D:\\Mir", "--family",     "2",
                                         "--captcha", "--plug-load", "1",       "--recommended"};
  const auto first = test::RunQx(args);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(ReadItem(setup, "Setup", "MagicHitIntervalTime"), "400");
  EXPECT_EQ(ReadItem(server.Host("RunGate/RunGate.ini"), "RunGate", "PlugLoadType"), "1");
  EXPECT_EQ(ReadItem(server.Host("LoginSrv/Logsrv.ini"), "Server", "RandomCode"), "1");
  const auto second = test::RunQx(args);
  EXPECT_EQ(second.out, "已经是新GOM速度模式\n");
  EXPECT_EQ(test::RunQx({"engine", "gom-smart", "D:\\Mir", "--family", "2", "--plug-load", "3"}).code, 2);
  EXPECT_EQ(test::RunQx({"engine", "gom-smart", "D:\\Mir"}).code, 1) << "the sample is GEE系";
}

}  // namespace
}  // namespace qx
