// qx micro read|write|layout and qx preset show|save 微端, run in-process.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/json/json_document.h"
#include "common/profile/profile_file.h"
#include "microclient/micro_preset.h"
#include "support/micro_clients.h"
#include "support/parsed_json.h"
#include "support/run_cli.h"
#include "support/tool_dir_scope.h"

namespace qx {
namespace {

using test::RunQx;

using test::Parsed;

// Page writes the given JSON to the temporary drive and returns its host path for --page. Item
// reads an ini value under D:\M, with "(missing)" as the fallback.
class MicroCli : public testing::Test {
 protected:
  std::string Page(const std::string& json) {
    drive.Write("page.json", json);
    return drive / "page.json";
  }
  std::string Item(const std::string& file, const char* section, const char* key) {
    return ReadItem("D:\\M\\" + file, section, key, "(missing)");
  }
  test::TempDrive drive;
};

// The JSON output uses the control names as keys, and the tree rows are arrays of four texts. The
// text output prints "name = value" lines and shows a host path in drive form. A folder that does
// not exist exits with code 1.
TEST_F(MicroCli, ReadPrintsThePanelAsAPageFile) {
  test::MakeMicroClient(drive, "M", "GOM");
  const test::CliResult result = RunQx({"--json", "micro", "read", "D:\\M"});
  ASSERT_EQ(result.code, 0) << result.err;
  const JsonDocument page = Parsed(result.out);
  EXPECT_EQ(page.GetText("['微端配置_微端目录']"), "D:\\M\\");
  EXPECT_EQ(page.GetText("['微端配置_微端类型']"), "GOM");
  EXPECT_EQ(page.GetText("['微端配置_客户端文件夹']"), "D:\\16周年\\");
  EXPECT_EQ(page.GetText("['微端配置_服务器端口']"), "9100");
  EXPECT_EQ(page.GetText("['微端_多机_做网关']"), "true");
  EXPECT_NE(result.out.find(
                "\"微端_多机_树形框\":[[\"0.0.0.0\",\"8000\",\"\",\"\"],[\"1.2.3.4\",\"9100\",\"8100\",\"默认\"]]"),
            std::string::npos)
      << result.out;
  const test::CliResult text = RunQx({"micro", "read", drive / "M"});
  EXPECT_EQ(text.code, 0);
  EXPECT_NE(text.out.find("微端配置_微端目录 = D:\\M\\\n"), std::string::npos) << "host paths in drive form";
  EXPECT_NE(text.out.find("程序 = 0 (stopped)"), std::string::npos) << text.out;
  EXPECT_EQ(RunQx({"micro", "read", "D:\\Nowhere"}).code, 1);
}

// The first "8000" in the read output is replaced by 8100, and the page is written back. Only Port
// changes, SearchDir keeps its value, and the output lists the kind and the one file written.
TEST_F(MicroCli, WriteAReadPageBackChangesOnlyWhatThePageChanged) {
  test::MakeMicroClient(drive, "M", "996");
  const test::CliResult read = RunQx({"--json", "micro", "read", "D:\\M"});
  std::string page = read.out;
  page.replace(page.find("\"8000\""), 6, "\"8100\"");
  const test::CliResult write = RunQx({"micro", "write", "D:\\M", "--page", Page(page)});
  EXPECT_EQ(write.code, 0) << write.err << write.out;
  EXPECT_EQ(write.out, "kind: 996\nwrote D:\\M\\Config.ini\n");
  EXPECT_EQ(Item("Config.ini", "Setup", "Port"), "8100");
  EXPECT_EQ(Item("Config.ini", "Setup", "SearchDir"), "D:\\16周年\\");
}

// Every bad page exits with 2 and prints its message on stderr. A page file that does not exist
// exits with 1 instead. Config.ini keeps every byte either way.
TEST_F(MicroCli, PageErrorsAreUsageErrorsAndNothingIsWritten) {
  test::MakeMicroClient(drive, "M", "996");
  const std::string before = drive.Read("M/Config.ini");
  const std::pair<const char*, const char*> pages[] = {
      {R"({"微端配置_微端类型":"GOM"})", "but the folder is of kind 996"},
      {R"({"微端配置_端口":"1"})", "unknown controls: 微端配置_端口"},
      {R"({"微端_多机_做网关":"1"})", "微端_多机_做网关 (a check takes true or false)"},
      {R"({"微端_多机_树形框":[["a","b","c"]]})", "微端_多机_树形框 (rows of four texts)"},
      {"[1]", "a page is a JSON object"}};
  for (const auto& [json, message] : pages) {
    const test::CliResult result = RunQx({"micro", "write", "D:\\M", "--page", Page(json)});
    EXPECT_EQ(result.code, 2) << json;
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
  }
  EXPECT_EQ(RunQx({"micro", "write", "D:\\M", "--page", drive / "missing.json"}).code, 1);
  EXPECT_EQ(drive.Read("M/Config.ini"), before);
}

// The read-only UpdateGate.ini is reported as failed. The password 错误 is reported as skipped and
// is not written, so UpdateServer's Password keeps its fixture value. The exit code is 1.
TEST_F(MicroCli, FailedFilesAndSkippedFieldsExitOneNamingThem) {
  test::MakeMicroClient(drive, "M", "GOM");
  ASSERT_EQ(::chmod((drive / "M/UpdateGate/UpdateGate.ini").c_str(), 0444), 0);
  const test::CliResult result =
      RunQx({"--json", "micro", "write", "D:\\M", "--page", Page(R"({"微端配置_微端密码":"错误"})")});
  EXPECT_EQ(result.code, 1);
  const JsonDocument report = Parsed(result.out);
  EXPECT_EQ(report.GetText("failed"), "UpdateGate\\UpdateGate.ini");
  EXPECT_EQ(report.GetText("skipped"), "微端密码");
  EXPECT_EQ(Item("UpdateServer\\Config.ini", "Setup", "Password"), "RoadToSky");
}

// Without --rewrite-pak nothing is written to 微端程序/pak.txt. With the flag, each line's old folder
// is replaced by the client folder and patch, and the list is followed by a blank line and the
// 【原版PAK】 marker.
TEST_F(MicroCli, RewritePakOnlyWithTheFlag) {
  test::MakeMicroClient(drive, "M", "GEE");
  drive.Write("M/pak.txt", "D:\\old\\p\\Data\\a.pak|1\r\n");
  const std::string page = Page("{}");
  EXPECT_EQ(RunQx({"micro", "write", "D:\\M", "--page", page}).code, 0);
  EXPECT_FALSE(std::filesystem::exists(drive / "M/微端程序/pak.txt"));
  EXPECT_EQ(RunQx({"micro", "write", "D:\\M", "--page", page, "--rewrite-pak"}).code, 0);
  EXPECT_EQ(test::ReadGbk(drive, "M/微端程序/pak.txt"), "D:\\16周年\\补丁\\Data\\a.pak|1\r\n\r\n【原版PAK】");
}

TEST_F(MicroCli, LayoutWritesOrIsRefused) {
  test::MakeMicroClient(drive, "M", "GOM");
  const std::string rows =
      R"({"微端_多机_树形框":[["0.0.0.0","7000","",""],["1.1.1.1","9101","8101","电信"],["2.2.2.2","9102","","网通"]]})";
  const test::CliResult result = RunQx({"micro", "layout", "D:\\M", "--page", Page(rows)});
  EXPECT_EQ(result.code, 0) << result.err << result.out;
  EXPECT_EQ(drive.Read("M/UpdateGate/!addrtable.txt"), "127.0.0.1\r\n1.1.1.1\r\n2.2.2.2\r\n");
  EXPECT_EQ(Item("UpdateServer\\Config.ini", "Setup", "ServerHost"), "1.1.1.1");

  const test::CliResult refused =
      RunQx({"micro", "layout", "D:\\M", "--page",
             Page(R"({"微端_多机_树形框":[["0.0.0.0","7000","",""],["IP","程序","连接","关键字"]]})")});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.out.find("配置不完整"), std::string::npos);
  test::MakeMicroClient(drive, "L", "LEG");
  const test::CliResult leg = RunQx({"micro", "layout", "D:\\L", "--page", Page("{}")});
  EXPECT_EQ(leg.code, 1);
  EXPECT_NE(leg.out.find("此功能只可GOM/GEE微端使用"), std::string::npos);
}

// ToolDirScope points the tool folder at a temporary one. Showing 默认 fills the preset folder with
// the built-in preset and prints four items. Only with --kind are the password and gate text
// added. An unknown kind exits with 2, and a preset that does not exist exits with 1.
TEST(MicroPresetCli, ShowLoadsThePasswordAndGateTextOnlyForAKind) {
  test::ToolDirScope tool;
  const test::CliResult plain = RunQx({"preset", "show", "微端", "默认"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plain.out,
            "{\"微端配置_客户端文件夹\":\"D:\\\\16周年\\\\\",\"微端配置_服务器端口\":\"9100\",\"微端配置_微端端口\":"
            "\"8100\",\"微端配置_列表端口\":\"8000\"}\n");
  EXPECT_EQ(tool.dir.Read("预设配置/默认.微端预设"), BuiltInMicroClientPreset()) << "the folder is prepared";
  const JsonDocument gee = Parsed(RunQx({"preset", "show", "microclient", "默认", "--kind", "GEE"}).out);
  EXPECT_EQ(gee.GetText("['微端配置_微端密码']"), "KupT7");
  EXPECT_EQ(gee.GetText("['微端配置_网关文本']"), ";微端IP:微端端口 关键字\r\n");
  EXPECT_EQ(RunQx({"preset", "show", "微端", "默认", "--kind", "XYZ"}).code, 2);
  EXPECT_EQ(RunQx({"preset", "show", "微端", "没有"}).code, 1);
}

// The page's password is stored as 默认密码. A port the page leaves out is written as an empty value,
// not left missing. Saving over 默认 is refused, and so is a page with an unknown control, both with
// exit code 2.
TEST(MicroPresetCli, SaveWritesTheFiveItems) {
  test::ToolDirScope tool;
  test::TempDir pages;
  pages.Write("p.json", R"({"微端配置_微端类型":"GOM","微端配置_客户端文件夹":"E:\\c\\","微端配置_微端密码":"pw",)"
                        R"("微端配置_列表端口":"8001"})");
  const test::CliResult saved = RunQx({"preset", "save", "微端", "一区", "--page", pages / "p.json"});
  ASSERT_EQ(saved.code, 0) << saved.err;
  const std::string file = tool.dir / "预设配置/一区.微端预设";
  EXPECT_EQ(ReadItem(file, "微端配置", "客户端文件夹"), "E:\\c\\");
  EXPECT_EQ(ReadItem(file, "微端配置", "默认密码"), "pw");
  EXPECT_EQ(ReadItem(file, "微端配置", "列表端口"), "8001");
  EXPECT_EQ(ReadItem(file, "微端配置", "服务器端口", "(missing)"), "");
  EXPECT_EQ(RunQx({"preset", "save", "微端", "默认", "--page", pages / "p.json"}).code, 2);
  pages.Write("bad.json", R"({"其他":1})");
  EXPECT_EQ(RunQx({"preset", "save", "微端", "二区", "--page", pages / "bad.json"}).code, 2);
}

}  // namespace
}  // namespace qx
