/*
 * Drives the qx command line through RunQx, and once as the built program, against sample servers
 * reached by drive letter, mostly D:. Each test checks the printed text or --json output, the exit
 * code and what lands in the server's files. The exit code is 0 on success, 1 when a folder, page
 * or write fails, and 2 for an unknown option. The engine commands detect, read, write, scan,
 * set-paths, shift-ports and check-ports are covered, as is demo, which builds an installation of
 * its own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/json/json_reader.h"
#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "engine/engine_family.h"
#include "engine_fixture.h"
#include "support/run_cli.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::RunQx;

// Parses JSON output. A parse failure is reported with the text and yields an empty value, so the
// test goes on and fails at its next check instead of crashing.
JsonValue Json(const std::string& text) {
  const std::optional<JsonValue> value = ReadJson(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(JsonValue{});
}

// A missing member gives "<missing>", which matches no expected value, so the comparison fails
// with a readable message.
std::string Text(const JsonValue& object, const char* name) {
  const JsonValue* member = object.Member(name);
  return member ? member->text : "<missing>";
}

TEST(EngineCli, DetectPrintsTheFamilyAndTheLauncherFolders) {
  test::SampleServer server(kGee);
  const test::CliResult result = RunQx({"--json", "engine", "detect", "D:\\Mir"});
  EXPECT_EQ(result.code, 0) << result.err;
  // JSON escaping doubles each backslash, and every folder ends with a backslash.
  EXPECT_EQ(result.out,
            "{\"family\":1,\"launchers\":[\"D:\\\\Mir\\\\登录器\\\\\"],\"launcherDir\":\"D:\\\\Mir\\\\登录器\\\\\","
            "\"hasM2Server\":true}\n");
  // A host path inside the drive is the same folder.
  EXPECT_EQ(RunQx({"--json", "engine", "detect", server.Host("")}).out, result.out);
  // The global options may follow the command.
  const test::CliResult after =
      RunQx({"engine", "detect", "E:\\Mir", "--json", "--drive", "E=" + server.drive().path()});
  EXPECT_EQ(after.code, 0) << after.err;
  EXPECT_NE(after.out.find("{\"family\":1,\"launchers\":[\"E:\\\\Mir\\\\登录器\\\\\"]"), std::string::npos)
      << after.out;
  EXPECT_EQ(RunQx({"engine", "detect", "D:\\Mir", "--jsn"}).code, 2) << "unknown options are still refused";
}

TEST(EngineCli, DetectKeepsTheGivenSelectionWhereTheSizeRulesDo) {
  test::SampleServer server(k996Pc);
  // Without --family this sample is reported as family 0; given --family 996PC it stays family 3.
  EXPECT_NE(RunQx({"engine", "detect", "D:\\Mir"}).out.find("family: 0 (老GOM)"), std::string::npos);
  EXPECT_NE(RunQx({"engine", "detect", "D:\\Mir", "--family", "996PC"}).out.find("family: 3 (996PC)"),
            std::string::npos);
}

TEST(EngineCli, DetectOnAFolderThatIsNoServer) {
  test::TempDrive drive;
  fs::create_directory(drive / "Empty");
  const test::CliResult result = RunQx({"--json", "engine", "detect", "D:\\Empty"});
  // A folder with no server is no error and reports family 0 with no launchers; only a folder that
  // does not exist exits with 1.
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, "{\"family\":0,\"launchers\":[],\"launcherDir\":\"\",\"hasM2Server\":false}\n");
  const test::CliResult missing = RunQx({"engine", "detect", "D:\\Nowhere"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("no such folder"), std::string::npos);
}

TEST(EngineCli, ReadWriteAndReadAgainThroughAPageFile) {
  test::SampleServer server(kNewGom);
  const test::CliResult read = RunQx({"--json", "engine", "read", "D:\\Mir"});
  ASSERT_EQ(read.code, 0) << read.err;
  JsonValue page = Json(read.out);
  // The sample's values come back keyed by control name, with a check as a JSON boolean.
  EXPECT_EQ(Text(page, "引擎_配置_区名"), "QX测试区");
  EXPECT_EQ(Text(page, "引擎_配置_游戏引擎服务器WEB端口"), "8080");
  ASSERT_NE(page.Member("引擎_配置_登录网关1"), nullptr);
  EXPECT_TRUE(page.Member("引擎_配置_登录网关1")->boolean);

  // The page names only three controls, and 7300 arrives as a JSON number that is written as the
  // text 7300.
  server.drive().Write("page.json",
                       "{\"引擎_配置_区名\":\"新区\",\"引擎_配置_登录网关端口1\":7300,\"引擎_配置_登录网关1\":true}");
  const test::CliResult write = RunQx({"engine", "write", "D:\\Mir", "--page", server.drive() / "page.json"});
  EXPECT_EQ(write.code, 0) << write.err;
  EXPECT_NE(write.out.find("family: 2 (新GOM)"), std::string::npos);
  EXPECT_NE(write.out.find("wrote D:\\Mir\\Config.ini\n"), std::string::npos);
  EXPECT_NE(write.out.find("完成"), std::string::npos);
  EXPECT_EQ(ReadItem(server.Host("Config.ini"), "GameConf", "GameName"), "新区");
  EXPECT_EQ(ReadItem(server.Host("Config.ini"), "LoginGate", "GatePort"), "7300");
  // Controls the page leaves out are written empty, so WebPort is empty here even though family 2
  // writes that item.
  EXPECT_EQ(ReadItem(server.Host("Config.ini"), "M2Server", "GatePort"), "") << "controls left out are empty";
  EXPECT_EQ(ReadItem(server.Host("Config.ini"), "WebService", "WebPort"), "") << "family 2 writes the web ports";
  EXPECT_EQ(Text(Json(RunQx({"--json", "engine", "read", "D:\\Mir"}).out), "引擎_配置_登录网关端口1"), "7300");
}

TEST(EngineCli, ReadThenWriteThroughAPageFileKeepsBytesThatAreNotGbk) {
  test::SampleServer server(kNewGom);
  // Two stray bytes, 0xFF and 0x81, sit around GBK text.
  const std::string zone = "QX\xFF" + Utf8ToGbk("区") + "\x81";
  ASSERT_TRUE(WriteItem(server.Host("Config.ini"), "GameConf", "GameName", GbkToUtf8(zone)));
  const test::CliResult read = RunQx({"--json", "engine", "read", "D:\\Mir"});
  ASSERT_EQ(read.code, 0) << read.err;
  EXPECT_NE(read.out.find(R"("QX\udcff区\udc81")"), std::string::npos) << read.out;
  EXPECT_TRUE(IsValidUtf8(read.out));
  server.drive().Write("page.json", read.out);
  ASSERT_EQ(RunQx({"engine", "write", "D:\\Mir", "--page", server.drive() / "page.json"}).code, 0);
  // The write puts back the exact original bytes, line end included.
  EXPECT_NE(server.Read("Config.ini").find("GameName=" + zone + "\r\n"), std::string::npos);
  // A person reads the stray bytes as U+FFFD.
  EXPECT_NE(RunQx({"engine", "read", "D:\\Mir"}).out.find("QX\uFFFD区\uFFFD"), std::string::npos);
}

TEST(EngineCli, ScanNamesAFolderNamedInGbkInUtf8) {
  test::TempDrive drive;
  drive.Write("\xBA\xA3/Mir200/M2Server.exe", "");  // 海, named by a Windows program in GBK
  // With no folder given, scan still finds the server on the drive and reports its folder in
  // UTF-8.
  const test::CliResult scan = RunQx({"--json", "engine", "scan"});
  ASSERT_EQ(scan.code, 0) << scan.err;
  EXPECT_TRUE(IsValidUtf8(scan.out)) << scan.out;
  EXPECT_NE(scan.out.find(R"("folder":"D:\\海\\")"), std::string::npos) << scan.out;
}

TEST(EngineCli, APageWithUnknownControlsIsRefusedBeforeAnythingIsWritten) {
  test::SampleServer server(kGee);
  const std::string before = server.Read("Config.ini");
  // One unknown name, a check given a string and a box given a boolean: all three are reported
  // together and nothing is written.
  server.drive().Write("page.json",
                       "{\"引擎_配置_区名\":\"x\",\"端口\":\"1\",\"引擎_配置_动态IP\":\"1\",\"引擎_配置_IP\":false}");
  const test::CliResult result = RunQx({"engine", "write", "D:\\Mir", "--page", server.drive() / "page.json"});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("unknown controls: 端口"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("引擎_配置_动态IP (a check takes true or false)"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("引擎_配置_IP (a box takes text)"), std::string::npos) << result.err;
  EXPECT_EQ(server.Read("Config.ini"), before);
  // A page that is a JSON array rather than an object is refused as well.
  server.drive().Write("page.json", "[1,2]");
  EXPECT_EQ(RunQx({"engine", "write", "D:\\Mir", "--page", server.drive() / "page.json"}).code, 1);
}

TEST(EngineCli, APagesGateCountIsClampedBeforeItIsWritten) {
  test::SampleServer server(kGee);
  // The count is clamped to 1..8 before writing: 12 gives 8, 0 gives 1 and an empty box gives 1.
  for (const auto& [given, written] : {std::pair{"12", "8"}, std::pair{"0", "1"}, std::pair{"", "1"}}) {
    server.drive().Write("page.json", std::string("{\"引擎_配置_游戏网关数量\":\"") + given + "\"}");
    const test::CliResult result = RunQx({"engine", "write", "D:\\Mir", "--page", server.drive() / "page.json"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(ReadItem(server.Host("Config.ini"), "RunGate", "Count"), written) << given;
  }
}

TEST(EngineCli, AWriteThatFailsNamesTheFileAndFails) {
  test::SampleServer server(kGee);
  // With LogServer gone only LogData.ini fails, which is enough for exit code 1 and a failed list
  // of one.
  fs::remove_all(server.Host("LogServer"));
  server.drive().Write("page.json", "{\"引擎_配置_日志服务器端口\":\"10000\"}");
  const test::CliResult result =
      RunQx({"--json", "engine", "write", "D:\\Mir", "--page", server.drive() / "page.json"});
  EXPECT_EQ(result.code, 1);
  const JsonValue report = Json(result.out);
  ASSERT_NE(report.Member("failed"), nullptr);
  ASSERT_EQ(report.Member("failed")->items.size(), 1u);
  EXPECT_EQ(report.Member("failed")->items[0].text, "LogServer\\LogData.ini");
}

TEST(EngineCli, SetPathsPointsTheFilesAtTheFolder) {
  test::SampleServer server(kOldGom);
  const test::CliResult result = RunQx({"engine", "set-paths", "D:\\Mir"});
  EXPECT_EQ(result.code, 0) << result.err;
  // The folder goes into GameDirectory with its trailing backslash.
  EXPECT_EQ(result.out, "一键设置路径完成：D:\\Mir\\\n");
  EXPECT_EQ(ReadItem(server.Host("Config.ini"), "GameConf", "GameDirectory"), "D:\\Mir\\");
}

TEST(EngineCli, ShiftPortsShiftsTheEnabledPortsOfAPage) {
  test::TempDir dir;
  dir.Write("page.json",
            "{\"引擎_配置_登录网关端口1\":\"7000\",\"引擎_配置_登录网关端口2\":\"7001\",\"引擎_配置_游戏网关连接1\":"
            "\"27300\"}");
  // With family 0 only the first login gate port is enabled, so -100 moves 7000 to 6900, and the
  // other two controls print nothing.
  const test::CliResult text =
      RunQx({"engine", "shift-ports", "--offset", "-100", "--page", dir / "page.json", "--family", "0"});
  EXPECT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.out, "引擎_配置_登录网关端口1: 7000 -> 6900\n");
  // Without --family every port shifts, e.g. 27300 to 27400, and -o writes the same JSON that goes
  // to standard output.
  const test::CliResult json = RunQx(
      {"--json", "engine", "shift-ports", "--offset", "100", "--page", dir / "page.json", "-o", dir / "shifted.json"});
  EXPECT_EQ(json.code, 0) << json.err;
  EXPECT_EQ(Text(Json(json.out), "引擎_配置_游戏网关连接1"), "27400") << "no family: every port counts";
  EXPECT_EQ(dir.Read("shifted.json"), json.out);
}

TEST(EngineCli, CheckPortsReportsEachNonEmptyPort) {
  test::TempDir dir;
  dir.Write("page.json", "{\"引擎_配置_登录网关端口1\":\"not a port\",\"引擎_配置_登录网关端口2\":\"7001\"}");
  // Port 1 holds text that is no port and is reported as taken. Port 2 is disabled for family 0
  // and an absent port is empty, so both stay unchecked.
  const test::CliResult result =
      RunQx({"--json", "engine", "check-ports", "--page", dir / "page.json", "--family", "0"});
  EXPECT_EQ(result.code, 0) << result.err;
  const JsonValue ports = Json(result.out);
  ASSERT_NE(ports.Member("引擎_配置_登录网关端口1"), nullptr);
  EXPECT_EQ(Text(*ports.Member("引擎_配置_登录网关端口1"), "state"), "taken");
  EXPECT_EQ(Text(*ports.Member("引擎_配置_登录网关端口2"), "state"), "unchecked") << "disabled for family 0";
  EXPECT_EQ(Text(*ports.Member("引擎_配置_角色网关端口1"), "state"), "unchecked") << "empty";
}

TEST(EngineCli, DemoWritesTheSampleInstallationWithItsPortsShifted) {
  test::TempDir dir;
  // The demo builds MirServer under the given folder and writes 18 files. It shifts the login gate
  // port from 7000 to 7100 in both the console file and the gate's own file, and points
  // GameDirectory at the drive letter the report names.
  const test::CliResult result = RunQx({"--json", "demo", dir / "demo", "--family", "996PC"});
  ASSERT_EQ(result.code, 0) << result.err;
  const JsonValue report = Json(result.out);
  ASSERT_NE(report.Member("family"), nullptr);
  EXPECT_EQ(report.Member("family")->number, 3) << "996PC has no size rule: the selection stays";
  EXPECT_EQ(report.Member("written")->items.size(), 18u);
  EXPECT_TRUE(report.Member("failed")->items.empty());
  EXPECT_EQ(ReadItem(dir / "demo/MirServer/Config.ini", "LoginGate", "GatePort"), "7100");
  EXPECT_EQ(ReadItem(dir / "demo/MirServer/LoginGate/Config.ini", "LoginGate", "GatePort"), "7100");
  const std::string drive = Text(report, "drive");
  EXPECT_EQ(ReadItem(dir / "demo/MirServer/Config.ini", "GameConf", "GameDirectory"), drive + "\\MirServer\\");
  EXPECT_EQ(CurrentDriveMap().RootOf(drive[0]), std::nullopt) << "the demo's drive ends with the command";
}

TEST(EngineCli, DemoRefusesAFolderThatHoldsAnything) {
  test::TempDir dir;
  dir.Write("keep.txt", "mine");
  // A folder that holds anything is refused with exit 1, its file untouched and no MirServer made.
  const test::CliResult result = RunQx({"demo", dir.path()});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(dir.Read("keep.txt"), "mine");
  EXPECT_FALSE(fs::exists(dir / "MirServer"));
}

TEST(EngineCli, TheRealProgramRunsTheDemo) {
  test::TempDir dir;
  // Runs the built binary through the shell with stderr merged into the output and the path
  // quoted. Without --family the demo's sample is recognised as family 1.
  const std::string out = test::RunShell(std::string(QX_BINARY_DIR) + "/src/qx demo '" + dir.path() + "/d' 2>&1");
  EXPECT_NE(out.find("Recognised: family 1 (GEE系)"), std::string::npos) << out;
  EXPECT_NE(out.find("引擎_配置_登录网关端口1  7000 -> 7100"), std::string::npos) << out;
  EXPECT_NE(out.find("Wrote 18 files (19 file replacements)"), std::string::npos) << out;
}

}  // namespace
}  // namespace qx
