// qx micro new|search and the foreground watcher of qx micro start --watch, in-process
// against a temporary tool folder.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/micro_wizard_commands.h"
#include "common/text/gbk.h"
#include "support/micro_clients.h"
#include "support/run_cli.h"
#include "support/tool_dir_scope.h"
#include "support/zip_maker.h"

namespace qx {
namespace {

using test::RunQx;

// Each test starts with a GEE package holding a 微端程序 folder and its PAK.TXT. It also has a 区服
// folder with a 登录器 subfolder holding NewopUI.Pak and a PAK.TXT, for --from to find.
class MicroWizardCli : public testing::Test {
 protected:
  MicroWizardCli() {
    tool.dir.Write("微端_GEE.zip", test::MakeZip({{"微端程序/", ""}, {"微端程序/PAK.TXT", "original"}}));
    test::WriteGbk(drive, "区服/登录器/NewopUI.Pak", "");
    test::WriteGbk(drive, "区服/登录器/PAK.TXT", "list");
  }
  std::string Registry() const { return tool.dir.Read("QX微端列表.txt"); }

  test::TempDrive drive;
  test::ToolDirScope tool;
};

// The bare letter D yields D:\【微端】\一区\. The existing GBK line stays first, joined to the new GBK
// line by CRLF.
TEST_F(MicroWizardCli, NewExtractsAndRegistersKeepingOtherLines) {
  const std::string unmapped = Utf8ToGbk("E:\\别的盘\\微端");
  tool.dir.Write("QX微端列表.txt", unmapped);
  const test::CliResult made = RunQx({"micro", "new", "D", "一区", "--package", "微端_GEE.zip"});
  ASSERT_EQ(made.code, 0) << made.err;
  EXPECT_EQ(made.out, "created D:\\【微端】\\一区\\\n");
  EXPECT_EQ(drive.Read("【微端】/一区/微端程序/PAK.TXT"), "original");
  EXPECT_EQ(Registry(), unmapped + "\r\n" + Utf8ToGbk("D:\\【微端】\\一区\\"));
}

// With no name, --from names the folder after 区服 and copies the launcher's PAK.TXT. In the second
// run an explicit --pak wins over the list --from would find.
TEST_F(MicroWizardCli, FromAppliesTheDropRulesAndExplicitValuesWin) {
  ASSERT_EQ(RunQx({"micro", "new", "D:", "--package", "微端_GEE.zip", "--from", "D:\\区服"}).code, 0);
  EXPECT_EQ(drive.Read("【微端】/区服/PAK.TXT"), "list");
  test::WriteGbk(drive, "别的/PAK.TXT", "other");
  const test::CliResult named = RunQx(
      {"--json", "micro", "new", "D:\\", "二区", "--package", "微端_GEE.zip", "--from", "D:\\区服", "--pak", "D:\\别的\\PAK.TXT"});
  ASSERT_EQ(named.code, 0) << named.err;
  EXPECT_EQ(named.out, "{\"目录\":\"D:\\\\【微端】\\\\二区\\\\\"}\n");
  EXPECT_EQ(drive.Read("【微端】/二区/PAK.TXT"), "other");
}

// Cases: .. climbing out of 【微端】, a two-letter drive, an absent package, a corrupt package, and a
// --from folder that does not exist.
TEST_F(MicroWizardCli, RefusalsExitOne) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  tool.dir.Write("微端_坏.zip", "PK not a zip");
  for (const Case& c : std::vector<Case>{
           {{"micro", "new", "D", "..", "--package", "微端_GEE.zip"}, "路径不规范，禁止在根目录"},
           {{"micro", "new", "DD", "--package", "微端_GEE.zip"}, "not a drive"},
           {{"micro", "new", "D", "x", "--package", "微端_无.zip"}, "解压文件缺失"},
           {{"micro", "new", "D", "x", "--package", "微端_坏.zip"}, "解压失败"},
           {{"micro", "new", "D", "--package", "微端_GEE.zip", "--from", "D:\\无"}, "错误"}}) {
    const test::CliResult refused = RunQx(c.args);
    EXPECT_EQ(refused.code, 1) << c.said;
    EXPECT_NE(refused.err.find(c.said), std::string::npos) << refused.err;
  }
  // No refusal leaves anything in the registry.
  EXPECT_EQ(Registry(), "");
}

// 类型 matches regardless of case (heg finds HEG), and JSON reports the stored value as 关键字. A plain
// port matches equal values, a > prefix filters, a bare < finds nothing, and an unknown column
// fails.
TEST_F(MicroWizardCli, SearchOverTheRegistry) {
  test::MakeMicroClient(drive, "HEG1", "HEG");
  test::MakeMicroClient(drive, "LEG1", "LEG");
  tool.dir.Write("QX微端列表.txt", "D:\\HEG1\r\nD:\\LEG1");
  const test::CliResult found = RunQx({"--json", "micro", "search", "类型", "heg"});
  ASSERT_EQ(found.code, 0) << found.err;
  EXPECT_EQ(found.out, "[{\"目录\":\"D:\\\\HEG1\\\\\",\"关键字\":\"HEG\"}]\n");
  EXPECT_EQ(RunQx({"micro", "search", "列表端口", "8000"}).out, "D:\\HEG1\\\t8000\nD:\\LEG1\\\t8000\n");
  EXPECT_EQ(RunQx({"micro", "search", "列表端口", ">8000"}).out, "");
  EXPECT_EQ(RunQx({"--json", "micro", "search", "列表端口", "<"}).out, "[]\n");
  EXPECT_NE(RunQx({"micro", "search", "端口", "1"}).code, 0);
}

TEST(MicroWatchCli, RunsTheKindsWatcherInTheForeground) {
  std::ostringstream out, err;
  std::istringstream in;
  cli::CliContext context{out, err, in};
  // The GOM call returns false and prints nothing to out, since out ends up holding only the GEE
  // line.
  EXPECT_FALSE(cli::WatchMicroServer(context, "D:\\GOM", "GOM"));
  // The host's window system has no Win32 windows: the watcher says so and ends.
  EXPECT_TRUE(cli::WatchMicroServer(context, "D:\\GEE", "GEE"));
  EXPECT_EQ(out.str(), "D:\\GEE\\本平台无法驱动微端服务器\n");
}

}  // namespace
}  // namespace qx
