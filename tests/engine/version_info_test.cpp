/*
 * Checks how ReadVersionInformation fills the 配置 controls of an EnginePage from the files under
 * the chosen root, with the family in 选择夹 deciding which items are consulted. WriteConfiguration
 * is paired with it to show that values, line breaks and encoding survive a round trip.
 * ToggleDynamicIp switches the address box between the loopback address and the context's local
 * address. Missing files leave controls empty or unchecked, and nothing is created.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/profile/profile_file.h"
#include "engine/config_writer.h"
#include "engine/engine_family.h"
#include "engine/server_root.h"
#include "engine/version_info.h"
#include "engine_fixture.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Reads a fresh page for one root and family, and fails the calling test if reading raised any
// notice.
EnginePage ReadPage(const test::SampleServer& server, int family) {
  EnginePage page;
  page.当前选择目录 = server.root;
  page.选择夹 = family;
  test::ScriptedUi ui;
  ReadVersionInformation(page, {}, ui);
  EXPECT_TRUE(ui.notices.empty());
  return page;
}

TEST(ReadVersionInformation, FillsThePageFromTheSampleConsoleFile) {
  test::SampleServer server(kGee);
  const EngineConfigPage p = ReadPage(server, kGee).配置;
  EXPECT_EQ(p.区名.text, "QX测试区");
  EXPECT_EQ(p.IP.text, "192.168.1.20");
  EXPECT_TRUE(p.IP.enabled);
  EXPECT_FALSE(p.动态IP.checked);
  EXPECT_FALSE(p.收纳窗口.checked);
  EXPECT_TRUE(p.登录网关1.checked);
  EXPECT_FALSE(p.登录网关2.checked);
  EXPECT_EQ(p.登录网关端口1.text, "7000");
  EXPECT_EQ(p.登录网关端口2.text, "7001");
  EXPECT_EQ(p.角色网关端口1.text, "7100");
  EXPECT_EQ(p.游戏网关数量.text, "3");
  EXPECT_EQ(p.游戏网关端口[7].text, "7207");
  EXPECT_EQ(p.游戏网关连接[0].text, "27300");
  EXPECT_EQ(p.登录服务器连接端口.text, "5500");
  EXPECT_EQ(p.登录服务器通讯端口.text, "5600");
  EXPECT_EQ(p.数据库服务器连接端口.text, "5100");
  EXPECT_EQ(p.数据库服务器通讯端口.text, "6000");
  EXPECT_EQ(p.游戏引擎服务器连接端口.text, "5000");
  EXPECT_EQ(p.游戏引擎服务器通讯端口.text, "4900");
  EXPECT_TRUE(p.日志服务器.checked);
  EXPECT_EQ(p.日志服务器端口.text, "10000");
  EXPECT_FALSE(p.登录密码开关.checked);
  EXPECT_EQ(p.登录密码.text, "qx2024");  // RunGate\Config.ini for this family
  EXPECT_EQ(p.游戏引擎服务器WEB端口.text, "");
}

TEST(ReadVersionInformation, FamiliesReadTheirOwnRows) {
  test::SampleServer server(kOldGom);
  // The two gate files carry different passwords so each family's source shows: kGee takes
  // RunGate\Config.ini, the other three RunGate.ini.
  server.drive().Write("Mir/RunGate/RunGate.ini", "[RunGate]\r\nCheckClientPassword=1\r\nClientPassWord=gom\r\n");
  server.drive().Write("Mir/RunGate/Config.ini", "[GameGate]\r\nCheckClientPassword=0\r\nClientPassWord=gee\r\n");
  WriteItem(server.Host("Config.ini"), "RunGate", "DBPort1", "27399");
  WriteItem(server.Host("Config.ini"), "WebService", "WebPort", "8080");
  const struct {
    int family;
    bool embedded;     // the sample's HideWnd=1, EmbeddedWindow / WindowEmbedding missing
    const char* dbPort;
    const char* password;
  } cases[] = {{kOldGom, false, "", "gom"}, {kGee, false, "27399", "gee"}, {kNewGom, false, "27399", "gom"},
               {k996Pc, false, "27399", "gom"}};
  // Only kOldGom leaves the first game gate connection empty despite DBPort1 being written, while
  // the web port is read by all four.
  for (const auto& c : cases) {
    const EngineConfigPage p = ReadPage(server, c.family).配置;
    EXPECT_EQ(p.收纳窗口.checked, c.embedded) << c.family;
    EXPECT_EQ(p.游戏网关连接[0].text, c.dbPort) << c.family;
    EXPECT_EQ(p.登录密码.text, c.password) << c.family;
    EXPECT_EQ(p.游戏引擎服务器WEB端口.text, "8080") << "read for every family";
  }
}

TEST(ReadVersionInformation, TheEmbeddingSwitchFollowsEachFamilysItem) {
  test::SampleServer server(kOldGom);
  const struct {
    int family;
    const char* key;
    const char* value;
    bool checked;
  } cases[] = {{kOldGom, "HideWnd", "0", true},        {kOldGom, "HideWnd", "1", false},
               {kGee, "EmbeddedWindow", "1", true},     {kNewGom, "WindowEmbedding", "1", true},
               {kNewGom, "WindowEmbedding", "0", false}};
  // Cases write into the same Config.ini in turn; each family reads only its own key, and
  // kOldGom's HideWnd is inverted, so 0 checks the box.
  for (const auto& c : cases) {
    WriteItem(server.Host("Config.ini"), "GameConf", c.key, c.value);
    EXPECT_EQ(ReadPage(server, c.family).配置.收纳窗口.checked, c.checked) << c.key << "=" << c.value;
  }
  // Family 996PC reads no embedding item: the box keeps its state.
  EnginePage page;
  page.当前选择目录 = server.root;
  page.选择夹 = k996Pc;
  page.配置.收纳窗口.checked = true;
  test::ScriptedUi ui;
  ReadVersionInformation(page, {}, ui);
  EXPECT_TRUE(page.配置.收纳窗口.checked);
}

// Family 0 stores the inverse of the switch; reading it back shows what was written.
TEST(ReadVersionInformation, TheOldGomEmbeddingSwitchSurvivesAWriteAndARead) {
  test::SampleServer server(kOldGom);
  // For true the file gets HideWnd=0 and for false 1, and reading either back restores the switch.
  for (bool embedded : {true, false}) {
    EnginePage page;
    page.当前选择目录 = server.root;
    page.选择夹 = kOldGom;
    page.配置 = test::DistinctPage();
    page.配置.收纳窗口.checked = embedded;
    test::ScriptedUi ui;
    WriteConfiguration(page, {}, ui);
    EXPECT_EQ(ReadItem(server.Host("Config.ini"), "GameConf", "HideWnd"), embedded ? "0" : "1");
    EXPECT_EQ(ReadPage(server, kOldGom).配置.收纳窗口.checked, embedded);
  }
}

TEST(ReadVersionInformation, DynamicAddressModeShowsTheLoopbackAddressDisabled) {
  test::SampleServer server(kGee);
  WriteItem(server.Host("Config.ini"), "GameConf", "DynamicIPMode", "1");
  EnginePage page = ReadPage(server, kGee);
  EXPECT_TRUE(page.配置.动态IP.checked);
  EXPECT_EQ(page.配置.IP.text, "127.0.0.1");
  EXPECT_FALSE(page.配置.IP.enabled);

  EngineContext context;
  context.localIp = "8.8.4.4";
  test::ScriptedUi ui;
  // ToggleDynamicIp acts on the check state already set, so it is changed before each call:
  // unchecked gives context.localIp enabled, checked brings back the disabled loopback address.
  page.配置.动态IP.checked = false;
  ToggleDynamicIp(page, context, ui);
  EXPECT_EQ(page.配置.IP.text, "8.8.4.4");
  EXPECT_TRUE(page.配置.IP.enabled);
  page.配置.动态IP.checked = true;
  ToggleDynamicIp(page, context, ui);
  EXPECT_EQ(page.配置.IP.text, "127.0.0.1");
  EXPECT_FALSE(page.配置.IP.enabled);
}

TEST(ReadVersionInformation, MissingFilesShowEmptyBoxesAndUncheckedChecks) {
  test::TempDrive drive;
  fs::create_directory(drive / "Empty");
  EnginePage page;
  page.当前选择目录 = "D:\\Empty\\";
  // Starting from DistinctPage shows that reading overwrites what the controls held.
  page.配置 = test::DistinctPage();
  test::ScriptedUi ui;
  ReadVersionInformation(page, {}, ui);
  EXPECT_EQ(page.配置.区名.text, "");
  EXPECT_EQ(page.配置.登录网关端口1.text, "");
  EXPECT_FALSE(page.配置.登录网关1.checked);
  EXPECT_FALSE(page.配置.收纳窗口.checked);
  EXPECT_EQ(page.配置.游戏网关数量.text, "1") << "the count box's range";
  EXPECT_TRUE(fs::is_empty(drive / "Empty")) << "reading creates nothing";
}

TEST(ReadVersionInformation, ReadsConsoleFilesWithLfLinesOrInUtf8) {
  test::TempDrive drive;
  // One console file in two forms: LF-only lines with the name as raw bytes, and UTF-8 with a
  // byte-order mark and CRLF lines; both must give the same three values.
  const std::string lf = "[GameConf]\nGameName=\xB2\xE2\xCA\xD4\nExtIPaddr=1.1.1.1\n[LoginGate]\nGatePort=7000\n";
  const std::string utf8 = "\xEF\xBB\xBF[GameConf]\r\nGameName=测试\r\nExtIPaddr=1.1.1.1\r\n[LoginGate]\r\nGatePort=7000\r\n";
  for (const std::string& bytes : {lf, utf8}) {
    drive.Write("Mir/Config.ini", bytes);
    EnginePage page;
    page.当前选择目录 = "D:\\Mir\\";
    test::ScriptedUi ui;
    ReadVersionInformation(page, {}, ui);
    EXPECT_EQ(page.配置.区名.text, "测试");
    EXPECT_EQ(page.配置.IP.text, "1.1.1.1");
    EXPECT_EQ(page.配置.登录网关端口1.text, "7000");

    // Written back in place, in the file's own line breaks and encoding.
    page.选择夹 = kGee;
    page.配置.登录网关端口1.text = "7100";
    WriteConfiguration(page, {}, ui);
    const std::string after = drive.Read("Mir/Config.ini");
    // The second find starts one past the first [GameConf], so any hit would be a duplicate
    // section; the last check requires the LF file to stay CR-free and the CRLF file to keep its
    // CRs.
    EXPECT_NE(after.find(bytes == lf ? "GatePort=7100\n" : "GatePort=7100\r\n"), std::string::npos);
    EXPECT_EQ(after.find("[GameConf]", after.find("[GameConf]") + 1), std::string::npos) << "no second section";
    EXPECT_EQ(bytes == lf, after.find('\r') == std::string::npos);
    // A fresh page read from the written file must show the same name, so the encoding held, and
    // the new port.
    EnginePage again;
    again.当前选择目录 = "D:\\Mir\\";
    ReadVersionInformation(again, {}, ui);
    EXPECT_EQ(again.配置.区名.text, "测试");
    EXPECT_EQ(again.配置.登录网关端口1.text, "7100");
  }
}

}  // namespace
}  // namespace qx
