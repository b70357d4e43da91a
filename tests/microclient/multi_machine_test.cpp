// The multi-machine layout: filled from the gate list, rows added and removed, written
// into the gate list, GOM's address table and the engine's items.
#include "microclient/multi_machine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/profile/profile_file.h"
#include "microclient/micro_read.h"
#include "support/micro_clients.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

using Rows = std::vector<LayoutRow>;

// A comment line, three loopback lines on port 8888, then two further servers, the last with a
// keyword containing a space.
constexpr const char* kGomList =
    ";微端IP(支持域名):微端端口 关键字\r\n127.0.0.1:8888 默认\r\n127.0.0.1:8888 电信\r\n127.0.0.1:8888 网通\r\n"
    "1.1.1.1:9101 电信\r\n2.2.2.2:9102 网通 二线\r\n";

// Row 0 is the gate: listen address and port, with no connection or keyword. The loopback lines
// are skipped. The first other line becomes row 1, taking the configured server address and both
// ports but the line's keyword. Later GOM lines put their port in the program column and keep a
// spaced keyword whole.
TEST(FillLayout, GomRealLinesOnlyAndRowOneTakesTheConfiguredServer) {
  MultiMachineLayout layout;
  FillMultiMachineTree(layout, "GOM", "0.0.0.0", "9.9.9.9", "8000", "9100", "8100", kGomList);
  EXPECT_EQ(
      layout.树形框,
      (Rows{{"0.0.0.0", "8000", "", ""}, {"9.9.9.9", "9100", "8100", "电信"}, {"2.2.2.2", "9102", "", "网通 二线"}}));
}

// For GEE the first list line becomes row 1 even when its keyword is 默认. Ports of later lines go
// to the connection column, leaving the program column empty.
TEST(FillLayout, GeePortsGoToTheConnectionColumn) {
  MultiMachineLayout layout;
  FillMultiMachineTree(layout, "GEE", "0.0.0.0", "1.1.1.1", "8000", "9100", "8100",
                       ";微端IP:微端端口 关键字\r\n1.1.1.1:8100 默认\r\n3.3.3.3:8101 电信\r\n");
  EXPECT_EQ(layout.树形框,
            (Rows{{"0.0.0.0", "8000", "", ""}, {"1.1.1.1", "9100", "8100", "默认"}, {"3.3.3.3", "", "8101", "电信"}}));
}

// A refill replaces every row and resets 当前行 to -1. A list of 错误 yields no server lines, so only
// the gate and row 1 remain. An empty GEE list leaves row 1 without a keyword.
TEST(FillLayout, NothingOfThePreviousMicroClientStays) {
  MultiMachineLayout layout;
  FillMultiMachineTree(layout, "GOM", "0.0.0.0", "9.9.9.9", "8000", "9100", "8100", kGomList);
  layout.当前行 = 2;
  FillMultiMachineTree(layout, "GOM", "错误", "错误", "错误", "错误", "错误", "错误");
  EXPECT_EQ(layout.树形框, (Rows{{"错误", "错误", "", ""}, {"错误", "错误", "错误", ""}}));
  EXPECT_EQ(layout.当前行, -1);
  FillMultiMachineTree(layout, "GEE", "0.0.0.0", "1.1.1.1", "8000", "9100", "8100", ";微端IP:微端端口 关键字\r\n");
  EXPECT_EQ(layout.树形框, (Rows{{"0.0.0.0", "8000", "", ""}, {"1.1.1.1", "9100", "8100", ""}}));
}

class LayoutEdit : public testing::Test {
 protected:
  void SetUp() override {
    page.配置.微端类型.text = "GOM";
    page.多机.树形框 = {{"0.0.0.0", "8000", "", ""}, {"1.1.1.1", "9100", "8100", "默认"}};
  }
  test::ScriptedUi ui;
  MicroContext context;
  MicroPage page;
};

// With no current row, the added row is the placeholder. With row 1 current under GOM, row 1 is
// copied with its connection cleared; under GEE the program port is cleared instead. With the gate
// current, the placeholder is added again.
TEST_F(LayoutEdit, AddCopiesTheCurrentServerRowOrPutsPlaceholders) {
  AddServerRow(page, context, ui);
  page.多机.当前行 = 1;
  AddServerRow(page, context, ui);
  page.配置.微端类型.text = "GEE";
  AddServerRow(page, context, ui);
  page.多机.当前行 = 0;
  AddServerRow(page, context, ui);
  EXPECT_EQ(page.多机.树形框, (Rows{{"0.0.0.0", "8000", "", ""},
                                    {"1.1.1.1", "9100", "8100", "默认"},
                                    {"IP", "程序", "连接", "关键字"},
                                    {"1.1.1.1", "9100", "", "默认"},
                                    {"1.1.1.1", "", "8100", "默认"},
                                    {"IP", "程序", "连接", "关键字"}}));
}

TEST_F(LayoutEdit, RemoveKeepsTwoRowsAndTakesTheCurrentServerOrTheLast) {
  RemoveServerRow(page, context, ui);
  EXPECT_EQ(page.多机.树形框.size(), 2u) << "gate and one server stay";
  page.多机.树形框.push_back({"2.2.2.2", "1", "", "a"});
  page.多机.树形框.push_back({"3.3.3.3", "1", "", "b"});
  page.多机.当前行 = 2;
  RemoveServerRow(page, context, ui);
  EXPECT_EQ(page.多机.树形框.back()[0], "3.3.3.3");
  page.多机.当前行 = 0;
  RemoveServerRow(page, context, ui);
  EXPECT_EQ(page.多机.树形框, (Rows{{"0.0.0.0", "8000", "", ""}, {"1.1.1.1", "9100", "8100", "默认"}}));
}

// The gate address is reset only while the box is checked; unchecked, a typed address stays.
TEST_F(LayoutEdit, MakeGateSetsTheAnyAddressOnlyWhenChecked) {
  page.多机.树形框[0][0] = "5.5.5.5";
  page.多机.做网关.checked = false;
  MakeGateClicked(page, context, ui);
  EXPECT_EQ(page.多机.树形框[0][0], "5.5.5.5");
  page.多机.做网关.checked = true;
  MakeGateClicked(page, context, ui);
  EXPECT_EQ(page.多机.树形框[0][0], "0.0.0.0");
  EXPECT_TRUE(MicroPage().多机.做程序.checked) << "both boxes start checked";
}

class LayoutWrite : public testing::Test {
 protected:
  // Builds a client of the given kind at D:\M and reads it into the page. It then replaces the
  // layout with a gate on port 7000 and two servers.
  void Show(const char* kind) {
    test::MakeMicroClient(drive, "M", kind);
    page.CurrentMicroClient = "D:\\M\\";
    ReadMicroClient(page, context, ui, page.CurrentMicroClient, -1, true);
    page.多机.树形框 = {
        {"0.0.0.0", "7000", "", ""}, {"1.1.1.1", "9101", "8101", "电信"}, {"2.2.2.2", "9102", "8102", "网通"}};
  }
  // An absent key reads as (missing), so a failure shows whether the key was never written.
  std::string Item(const char* file, const char* section, const char* key) {
    return ReadItem(std::string("D:\\M\\") + file, section, key, "(missing)");
  }
  test::TempDrive drive;
  test::ScriptedUi ui;
  MicroContext context;
  MicroPage page;
};

// The gate list keeps its comment and loopback lines, and row 1 and row 2 replace the server
// lines. The address table lists the loopback address, then each server. Row 1 fills the server's
// Config.ini, and the gate row's port becomes UpdateGate's GatePort.
TEST_F(LayoutWrite, GomServerListAddressTableAndItems) {
  Show("GOM");
  const MicroWriteReport report = WriteMultiMachineLayout(page, context, ui);
  EXPECT_TRUE(report.failed.empty());
  EXPECT_EQ(test::ReadGbk(drive, "M/UpdateGate/!serverinfo.txt"),
            ";微端IP(支持域名):微端端口 关键字\r\n127.0.0.1:8888 默认\r\n127.0.0.1:8888 电信\r\n127.0.0.1:8888 网通\r\n"
            "1.1.1.1:9101 电信\r\n2.2.2.2:9102 网通\r\n");
  EXPECT_EQ(drive.Read("M/UpdateGate/!addrtable.txt"), "127.0.0.1\r\n1.1.1.1\r\n2.2.2.2\r\n");
  const std::pair<const char*, const char*> config[] = {{"ServerAddr", "0.0.0.0"},
                                                        {"ServerHost", "1.1.1.1"},
                                                        {"ServerPort", "9101"},
                                                        {"GateAddr", "0.0.0.0"},
                                                        {"GatePort", "8101"}};
  for (const auto& [key, value] : config) EXPECT_EQ(Item("UpdateServer\\Config.ini", "Setup", key), value) << key;
  const std::pair<const char*, const char*> gate[] = {
      {"GatePort", "7000"}, {"ServerPort", "8101"}, {"ServerAddr", "0.0.0.0"}, {"GateAddr", "0.0.0.0"}};
  for (const auto& [key, value] : gate) EXPECT_EQ(Item("UpdateGate\\UpdateGate.ini", "Setup", key), value) << key;
}

// GEE writes its list under 微端网关 with each row's connection port and creates no address table. Row
// 1's ports and the gate address go into UpdateServer.ini, and the gate port 7000 goes into 微端网关's
// Config.ini.
TEST_F(LayoutWrite, GeeWritesNoAddressTable) {
  Show("GEE");
  WriteMultiMachineLayout(page, context, ui);
  EXPECT_EQ(test::ReadGbk(drive, "M/微端网关/!serverinfo.txt"),
            ";微端IP:微端端口 关键字\r\n1.1.1.1:8101 电信\r\n2.2.2.2:8102 网通\r\n");
  EXPECT_FALSE(std::filesystem::exists(drive / "M/UpdateGate"));
  EXPECT_FALSE(std::filesystem::exists(drive / "M/微端网关/!addrtable.txt"));
  const std::tuple<const char*, const char*, const char*> items[] = {{"Setup", "ServerAddr", "0.0.0.0"},
                                                                     {"Setup", "UpdateServerPort", "9101"},
                                                                     {"Setup", "UpdateGatePort", "8101"},
                                                                     {"LogData", "EnableAllUpdateGateLink", "0"},
                                                                     {"UpdateGateList", "1", "0.0.0.0"}};
  for (const auto& [section, key, value] : items)
    EXPECT_EQ(Item("微端程序\\UpdateServer.ini", section, key), value) << key;
  EXPECT_EQ(Item("微端网关\\Config.ini", "Setup", "GatePort"), "7000");
}

struct RefusalCase {
  const char* label;
  const char* kind;
  Rows rows;
  const char* message;
};

// Reuses the LayoutWrite fixture so each case starts from a shown client with the same files on
// disk.
class LayoutRefusal : public LayoutWrite, public testing::WithParamInterface<RefusalCase> {};

// Each refusal shows exactly one message with the 微端管理 prefix and returns the same text as
// refusal. The three compared files stay byte for byte, and no address table appears.
TEST_P(LayoutRefusal, NothingWritten) {
  Show(GetParam().kind);
  page.多机.树形框 = GetParam().rows;
  const std::string before =
      drive.Read("M/Config.ini") + drive.Read("M/UpdateGate/!serverinfo.txt") + drive.Read("M/UpdateServer/Config.ini");
  const MicroWriteReport report = WriteMultiMachineLayout(page, context, ui);
  EXPECT_EQ(report.refusal, GetParam().message);
  EXPECT_EQ(ui.messages, std::vector<std::string>{std::string("微端管理: ") + GetParam().message});
  EXPECT_EQ(
      drive.Read("M/Config.ini") + drive.Read("M/UpdateGate/!serverinfo.txt") + drive.Read("M/UpdateServer/Config.ini"),
      before);
  EXPECT_FALSE(std::filesystem::exists(drive / "M/UpdateGate/!addrtable.txt"));
}

// Cases: a kind other than GOM or GEE, a single row, a row still holding 错误 from a failed read,
// the new-row placeholder, the placeholder keyword, an empty gate port, and row 1 without a
// connection port.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutRefusal,
    testing::Values(
        RefusalCase{
            "OtherKind", "996", {{"0.0.0.0", "1", "", ""}, {"1.1.1.1", "2", "3", "a"}}, "此功能只可GOM/GEE微端使用"},
        RefusalCase{"OneRow", "GOM", {{"0.0.0.0", "1", "", ""}}, "配置不完整"},
        RefusalCase{"ReadFailure", "GOM", {{"0.0.0.0", "1", "", ""}, {"错误", "2", "3", "a"}}, "配置不完整"},
        RefusalCase{"NewRowPlaceholder",
                    "GOM",
                    {{"0.0.0.0", "1", "", ""}, {"1.1.1.1", "2", "3", "a"}, {"IP", "程序", "连接", "关键字"}},
                    "配置不完整"},
        RefusalCase{"PlaceholderKeyword",
                    "GEE",
                    {{"0.0.0.0", "1", "", ""}, {"1.1.1.1", "2", "3", "a"}, {"2.2.2.2", "", "4", "关键字"}},
                    "配置不完整"},
        RefusalCase{"EmptyGatePort", "GOM", {{"0.0.0.0", "", "", ""}, {"1.1.1.1", "2", "3", "a"}}, "配置不完整"},
        RefusalCase{
            "EmptyConnectionOfRowOne", "GOM", {{"0.0.0.0", "1", "", ""}, {"1.1.1.1", "2", "", "a"}}, "配置不完整"}),
    [](const auto& info) { return info.param.label; });

// Only row 1 needs both ports: a later GOM row without a connection port, and row 1 without a
// keyword, are still written.
TEST_F(LayoutWrite, TheOtherPortOfLaterRowsAndAnEmptyKeywordMayStayEmpty) {
  Show("GOM");
  page.多机.树形框 = {{"0.0.0.0", "7000", "", ""}, {"1.1.1.1", "9101", "8101", ""}, {"2.2.2.2", "9102", "", "网通"}};
  EXPECT_EQ(WriteMultiMachineLayout(page, context, ui).refusal, "");
  EXPECT_EQ(drive.Read("M/UpdateGate/!addrtable.txt"), "127.0.0.1\r\n1.1.1.1\r\n2.2.2.2\r\n");
}

// With no current client, nothing is written and no message is shown, not even a refusal.
TEST_F(LayoutWrite, NoCurrentMicroClientDoesNothing) {
  Show("GOM");
  page.CurrentMicroClient.clear();
  const MicroWriteReport report = WriteMultiMachineLayout(page, context, ui);
  EXPECT_TRUE(report.written.empty());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(drive / "M/UpdateGate/!addrtable.txt"));
}

}  // namespace
}  // namespace qx
