// The writer on real files: gate counts, the gate list, read-back, and what happens when
// files cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/profile/profile_file.h"
#include "engine/config_writer.h"
#include "engine/engine_family.h"
#include "engine/page_controls.h"
#include "engine/version_info.h"
#include "engine_fixture.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Builds the page the writer is given: the sample's root as the chosen folder, the family as the
// selection, and DistinctPage's values with only the gate count replaced.
EnginePage PageFor(const test::SampleServer& server, int family, int gates) {
  EnginePage page;
  page.当前选择目录 = server.root;
  page.选择夹 = family;
  page.配置 = test::DistinctPage();
  // The count goes in as box text, so a value such as 12 reaches the writer just as a typed box
  // would.
  page.配置.游戏网关数量.text = std::to_string(gates);
  return page;
}

// One gate count with the exact bodies the two files must then hold, \r\n line ends included.
struct GateCase {
  int gates;
  const char* gateList;    // !GateList.ini (family GEE)
  const char* serverInfo;  // !serverinfo.txt
};

class GateCount : public testing::TestWithParam<GateCase> {};

// Whatever the count, the console file keeps GatePort1 to GatePort8 at 7200 + i, e.g. 7208 for the
// eighth. The gate list and serverinfo name only the first count gates. A clean run ends with the
// single notice 完成.
TEST_P(GateCount, ListsOnlyTheCountedGatesButWritesAllEightPorts) {
  const GateCase& c = GetParam();
  test::SampleServer server(kGee);
  EnginePage page = PageFor(server, kGee, c.gates);
  test::ScriptedUi ui;
  WriteConfiguration(page, {}, ui);
  EXPECT_EQ(server.Read("DBServer/!GateList.ini"), c.gateList);
  EXPECT_EQ(server.Read("DBServer/!serverinfo.txt"), c.serverInfo);
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(ReadItem(server.Host("Config.ini"), "RunGate", "GatePort" + std::to_string(i)), std::to_string(7200 + i));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
}

// Three gates, all eight, and 12, which gives the same bodies as 8. The name lambda makes test
// names such as Gates12.
INSTANTIATE_TEST_SUITE_P(
    Gates, GateCount,
    testing::Values(GateCase{3, "[GateDBPort0]\r\n1=27301\r\n2=27302\r\n3=27303\r\n",
                             "127.0.0.1 1.2.3.4 7201 1.2.3.4 7202 1.2.3.4 7203"},
                    GateCase{8,
                             "[GateDBPort0]\r\n1=27301\r\n2=27302\r\n3=27303\r\n4=27304\r\n5=27305\r\n6=27306\r\n"
                             "7=27307\r\n8=27308\r\n",
                             "127.0.0.1 1.2.3.4 7201 1.2.3.4 7202 1.2.3.4 7203 1.2.3.4 7204 1.2.3.4 7205 1.2.3.4 "
                             "7206 1.2.3.4 7207 1.2.3.4 7208"},
                    // A count the box would never hold stops at eight gates.
                    GateCase{12,
                             "[GateDBPort0]\r\n1=27301\r\n2=27302\r\n3=27303\r\n4=27304\r\n5=27305\r\n6=27306\r\n"
                             "7=27307\r\n8=27308\r\n",
                             "127.0.0.1 1.2.3.4 7201 1.2.3.4 7202 1.2.3.4 7203 1.2.3.4 7204 1.2.3.4 7205 1.2.3.4 "
                             "7206 1.2.3.4 7207 1.2.3.4 7208"}),
    [](const testing::TestParamInfo<GateCase>& info) { return "Gates" + std::to_string(info.param.gates); });

// The gate list and serverinfo are built from what the console file holds on disk after the write,
// not from the page. Here that file cannot take the page's values, so its own GatePort1=7777 and
// its lack of DBPort items are what the writer reads.
TEST(GateList, FallsBackToTheDefaultPortsWhenTheConsoleFileKeepsNone) {
  test::SampleServer server(kGee);
  // A console file that cannot be written and holds no database ports.
  server.drive().Write("Mir/Config.ini", "[RunGate]\r\nGatePort1=7777\r\n");
  // Replacing the permissions with owner_read alone leaves the file readable but not writable.
  fs::permissions(server.Host("Config.ini"), fs::perms::owner_read, fs::perm_options::replace);
  EnginePage page = PageFor(server, kGee, 3);
  test::ScriptedUi ui;
  const WriteReport report = WriteConfiguration(page, {}, ui);
  // With no DBPort items the ports fall back to 27200 + 100 * i, giving 27300, 27400 and 27500 for
  // three gates rather than the page's 27301 series.
  EXPECT_EQ(server.Read("DBServer/!GateList.ini"), "[GateDBPort0]\r\n1=27300\r\n2=27400\r\n3=27500\r\n");
  EXPECT_EQ(server.Read("DBServer/!serverinfo.txt"), "127.0.0.1 1.2.3.4 7777 1.2.3.4  1.2.3.4 ");
  // The run goes on past the failed file, and the failure comes back both in the report and as the
  // one notice.
  EXPECT_EQ(report.failed, std::vector<std::string>{"Config.ini"});
  EXPECT_EQ(ui.notices, std::vector<std::string>{"以下文件无法写入：Config.ini"});
}

TEST(GateList, IsWrittenForFamilyGeeOnly) {
  // Only family GEE gets !GateList.ini; the family is streamed into the failure message to name
  // the one that wrote it.
  for (int family : {kOldGom, kNewGom, k996Pc}) {
    test::SampleServer server(family);
    EnginePage page = PageFor(server, family, 3);
    test::ScriptedUi ui;
    WriteConfiguration(page, {}, ui);
    EXPECT_FALSE(fs::exists(server.Host("DBServer/!GateList.ini"))) << family;
  }
}

// Every control the reader fills, as text, for comparing pages.
std::map<std::string, std::string> ReadRows(EngineConfigPage& page, int family) {
  // Flattens a page into a map of control name to text, with a check giving "true" or "false". It
  // then drops every control the reader leaves alone: the named ones for all families, 收纳窗口 for
  // 996PC, and the eight 游戏网关连接 boxes for family 0. What remains is what a read must reproduce.
  std::map<std::string, std::string> rows;
  for (const PageControl& control : ConfigPageControls(page))
    rows[control.name] = control.box ? control.box->text : control.check->checked ? "true" : "false";
  // Not read by any family, or not for this one.
  for (const char* name : {"多线程网关", "日志服务器_TCP", "日志服务器_UDP", "手机网关", "角色限制", "注册限制", "严格账密名",
                           "无限刀", "端口修改值"})
    rows.erase(std::string(kConfigPrefix) + name);
  if (family == k996Pc) rows.erase(std::string(kConfigPrefix) + "收纳窗口");
  if (family == kOldGom)
    for (int i = 1; i <= 8; ++i) rows.erase(std::string(kConfigPrefix) + "游戏网关连接" + std::to_string(i));
  return rows;
}

class ReadBack : public testing::TestWithParam<int> {};

// Writes DistinctPage with three gates, reads the files into a fresh page of the same family, and
// compares the two through ReadRows.
TEST_P(ReadBack, ReadingAfterWritingShowsThePageThatWasWritten) {
  const int family = GetParam();
  test::SampleServer server(family);
  EnginePage written = PageFor(server, family, 3);
  test::ScriptedUi ui;
  WriteConfiguration(written, {}, ui);

  EnginePage read;
  read.当前选择目录 = server.root;
  read.选择夹 = family;
  ReadVersionInformation(read, {}, ui);
  std::map<std::string, std::string> expected = ReadRows(written.配置, family);
  // Items only one family writes read back empty on the others.
  if (family != kGee) {
    expected[std::string(kConfigPrefix) + "登录网关2"] = "false";
    expected[std::string(kConfigPrefix) + "登录网关端口2"] = "7001";  // kept from the sample
    for (int i = 1; i <= 8; ++i)
      if (family != kOldGom) expected[std::string(kConfigPrefix) + "游戏网关连接" + std::to_string(i)] = std::to_string(27200 + 100 * i);
  }
  // Only family 2 writes the two web ports, so the others read them back empty.
  if (family != kNewGom) {
    expected[std::string(kConfigPrefix) + "登录服务器WEB端口"] = "";
    expected[std::string(kConfigPrefix) + "游戏引擎服务器WEB端口"] = "";
  }
  EXPECT_EQ(ReadRows(read.配置, family), expected);
}

INSTANTIATE_TEST_SUITE_P(Families, ReadBack, testing::Values(kOldGom, kGee, kNewGom, k996Pc),
                         test::FamilyTestName);

// Taking away one program's folder fails only the file inside it. The writer neither recreates the
// folder nor stops, so SelGate and Mir200 still get their ports.
TEST(WriteFailures, AMissingServerFolderFailsOnlyItsOwnFiles) {
  test::SampleServer server(kGee);
  fs::remove_all(server.Host("LoginGate"));
  EnginePage page = PageFor(server, kGee, 3);
  test::ScriptedUi ui;
  const WriteReport report = WriteConfiguration(page, {}, ui);
  EXPECT_EQ(report.failed, std::vector<std::string>{"LoginGate\\Config.ini"});
  EXPECT_FALSE(fs::exists(server.Host("LoginGate"))) << "no folder is created";
  EXPECT_EQ(ReadItem(server.Host("SelGate/Config.ini"), "SelGate", "GatePort"), "7100");
  EXPECT_EQ(ReadItem(server.Host("Mir200/!Setup.txt"), "Server", "GatePort"), "5000");
  EXPECT_EQ(ui.notices, std::vector<std::string>{"以下文件无法写入：LoginGate\\Config.ini"});
}

// The read-only file is left byte for byte as it was, while !UserLimit.txt in the same folder is
// still written. Its expected body is given as the raw bytes on disk.
TEST(WriteFailures, AReadOnlyFileStaysAsItWasAndTheOthersAreWritten) {
  test::SampleServer server(kOldGom);
  const std::string before = server.Read("LoginSrv/Logsrv.ini");
  fs::permissions(server.Host("LoginSrv/Logsrv.ini"), fs::perms::owner_read, fs::perm_options::replace);
  EnginePage page = PageFor(server, kOldGom, 3);
  test::ScriptedUi ui;
  const WriteReport report = WriteConfiguration(page, {}, ui);
  EXPECT_EQ(server.Read("LoginSrv/Logsrv.ini"), before);
  EXPECT_EQ(report.failed, std::vector<std::string>{"LoginSrv\\Logsrv.ini"});
  EXPECT_EQ(server.Read("LoginSrv/!UserLimit.txt"), "\xB2\xE2\xCA\xD4\xC7\xF8 \xB2\xE2\xCA\xD4\xC7\xF8 10000");
}

// A page with no chosen folder writes nothing, posts no notice and leaves the drive folder empty.
TEST(WriteFailures, WithoutAServerRootNothingHappens) {
  test::TempDrive drive;
  EnginePage page;
  page.配置 = test::DistinctPage();
  test::ScriptedUi ui;
  const WriteReport report = WriteConfiguration(page, {}, ui);
  EXPECT_TRUE(report.written.empty());
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_TRUE(fs::is_empty(drive.path()));
}

// Collects every path under the folder, recursively, as strings; the directory iterator throws if
// the folder is missing.
std::set<std::string> FilesUnder(const std::string& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) files.insert(entry.path().string());
  return files;
}

// Decoy files sit at the drive root and in another server's Mir200 folder. Any file that appears
// must start with the server root, since rfind at position 0 is a prefix test, and both decoys
// must keep their text.
TEST(WriteFailures, NothingIsWrittenOutsideTheServerRoot) {
  test::SampleServer server(kGee);
  server.drive().Write("Config.ini", "outside");
  server.drive().Write("Other/Mir200/!setup.txt", "other server");
  const std::set<std::string> before = FilesUnder(server.drive().path());
  EnginePage page = PageFor(server, kGee, 8);
  test::ScriptedUi ui;
  const WriteReport report = WriteConfiguration(page, {}, ui);
  EXPECT_TRUE(report.failed.empty());
  for (const std::string& file : FilesUnder(server.drive().path())) {
    if (!before.count(file)) {
      EXPECT_EQ(file.rfind(server.drive() / "Mir/", 0), 0u) << file;
    }
  }
  EXPECT_EQ(server.drive().Read("Config.ini"), "outside");
  EXPECT_EQ(server.drive().Read("Other/Mir200/!setup.txt"), "other server");
}

TEST(WriteReport, NamesEachWrittenFileOnceAndCountsReplacements) {
  test::SampleServer server(kGee);
  EnginePage page = PageFor(server, kGee, 3);
  test::ScriptedUi ui;
  const WriteReport report = WriteConfiguration(page, {}, ui);
  // The list follows the writer's order and names each file once, the gate list included; 18 files
  // plus the gate list's second replacement make 19.
  const std::vector<std::string> expected = {
      "Config.ini",         "DBServer\\dbsrc.ini",       "DBServer\\!GateList.ini",  "DBServer\\!addrtable.txt",
      "DBServer\\!serverinfo.txt", "LoginGate\\Config.ini", "LoginSrv\\Logsrv.ini",  "LoginSrv\\!addrtable.txt",
      "LoginSrv\\!UserLimit.txt", "LoginSrv\\!serveraddr.txt", "LogServer\\LogData.ini", "Mir200\\!setup.txt",
      "Mir200\\!runaddr.txt", "Mir200\\!servertable.txt", "Mir200\\!abuse.txt",   "RunGate\\Config.ini",
      "RunGate\\!addrtable.txt", "SelGate\\Config.ini"};
  EXPECT_EQ(report.written, expected);
  // Each file once (its item writes gathered into one pass), and the gate list a second
  // time: emptied first, then given its items.
  EXPECT_EQ(report.replacements, 19);
}

}  // namespace
}  // namespace qx
