// Reading a micro-client: the settings of each kind from its own files, the list row with
// its running status, and the panel filled and enabled.
#include <gtest/gtest.h>

#include "microclient/micro_read.h"
#include "microclient/micro_settings.h"
#include "support/micro_clients.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

struct SettingsCase {
  const char* kind;
  MicroClientSettings expected;  // counts and gate text checked separately
};

// Builds the settings a kind's sample is expected to give. The client folder, patch folder and
// list port are the same for every kind, so only the kind, password, host, ports and gate address
// vary per case.
MicroClientSettings Expect(const char* kind, const char* password, const char* host, const char* serverPort,
                           const char* microPort, const char* gateAddress) {
  MicroClientSettings s;
  s.kind = kind;
  s.password = password;
  // The settings hold the client folder with a trailing backslash for every kind, even where the
  // file holds it without one; ClientAndPatchFolders below shows the raw form.
  s.clientFolder = "D:\\16周年\\";
  s.patchFolder = "补丁";
  s.host = host;
  s.serverPort = serverPort;
  s.microPort = microPort;
  s.listPort = "8000";
  s.gateAddress = gateAddress;
  return s;
}

class ReadKind : public testing::TestWithParam<SettingsCase> {};

TEST_P(ReadKind, EveryValueFromTheKindsFiles) {
  test::TempDrive drive;
  test::MakeMicroClient(drive, "M", GetParam().kind);
  // No running-process cache is given, and both counts come out "0".
  const MicroClientSettings s = ReadMicroClientSettings("D:\\M", nullptr);
  const MicroClientSettings& e = GetParam().expected;
  EXPECT_EQ(s.kind, e.kind);
  EXPECT_EQ(s.password, e.password);
  EXPECT_EQ(s.clientFolder, e.clientFolder);
  EXPECT_EQ(s.patchFolder, e.patchFolder);
  EXPECT_EQ(s.host, e.host);
  EXPECT_EQ(s.serverPort, e.serverPort);
  EXPECT_EQ(s.microPort, e.microPort);
  EXPECT_EQ(s.listPort, e.listPort);
  EXPECT_EQ(s.gateAddress, e.gateAddress);
  EXPECT_EQ(s.programCount, "0");
  EXPECT_EQ(s.gateCount, "0");
  const bool gated = e.kind == "GOM" || e.kind == "GEE";
  EXPECT_EQ(s.gateText.empty(), !gated);
  if (gated) {
    EXPECT_NE(s.gateText.find("1.2.3.4:"), std::string::npos);
  }
}

// Values a kind's sample lacks read as empty, not as 错误: LEG and BLUE have no password, and 996,
// LEG, HEG and BLUE have no host, ports or gate address.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadKind,
    testing::Values(SettingsCase{"GOM", Expect("GOM", "RoadToSky", "1.2.3.4", "9100", "8100", "0.0.0.0")},
                    SettingsCase{"GEE", Expect("GEE", "KupT7", "1.2.3.4", "9100", "8100", "0.0.0.0")},
                    SettingsCase{"996", Expect("996", "381Q5", "", "", "", "")},
                    SettingsCase{"LEG", Expect("LEG", "", "", "", "", "")},
                    SettingsCase{"HEG", Expect("HEG", "WQBT9", "", "", "", "")},
                    SettingsCase{"BLUE", Expect("BLUE", "", "", "", "", "")}),
    [](const auto& info) { return "Kind" + std::string(info.param.kind); });

// Only the program and gate folders exist, each with a placeholder file. G is detected as GOM and
// E as GEE, but none of their settings files exist.
TEST(ReadMicroClientSettings, MissingFilesReadAsErrorExceptTheGateAddresses) {
  test::TempDrive drive;
  drive.Write("G/UpdateServer/x", "");
  drive.Write("G/UpdateGate/x", "");
  drive.Write("E/微端程序/x", "");
  drive.Write("E/微端网关/x", "");
  const MicroClientSettings gom = ReadMicroClientSettings("D:\\G\\", nullptr);
  EXPECT_EQ(gom.kind, "GOM");
  EXPECT_EQ(gom.clientFolder, "错误\\") << "through WithTrailingBackslash, as read";
  for (const std::string* value :
       {&gom.password, &gom.host, &gom.serverPort, &gom.microPort, &gom.patchFolder, &gom.listPort, &gom.gateText})
    EXPECT_EQ(*value, "错误");
  EXPECT_EQ(gom.gateAddress, "0.0.0.0");
  const MicroClientSettings gee = ReadMicroClientSettings("D:\\E\\", nullptr);
  EXPECT_EQ(gee.gateAddress, "0.0.0.0");
  EXPECT_EQ(gee.host, "错误") << "no gate text, no address in it";
  EXPECT_EQ(gee.gateText, "错误");
}

TEST(ReadMicroClientSettings, CountsTheProgramsFoldersWithoutLetterCase) {
  test::TempDrive drive;
  test::MakeMicroClient(drive, "G", "GOM");
  test::MakeMicroClient(drive, "L", "LEG");
  RunningProcessCache running;
  running.AllPaths =
      "D:\\G\\UpdateServer\\UpdateServer.exe\r\nd:\\g\\updateserver\\UpdateServer.exe\r\n"
      "D:\\G\\UpdateGate\\UpdateGate.exe\r\nD:\\L\\微端服务器.exe\r\nD:\\GX\\UpdateServer\\a.exe\r\n";
  const MicroClientSettings gom = ReadMicroClientSettings("D:\\G\\", &running);
  // 2 comes from the upper- and lower-case UpdateServer.exe lines, and 1 from the single
  // UpdateGate.exe line.
  EXPECT_EQ(gom.programCount, "2");
  EXPECT_EQ(gom.gateCount, "1");
  // LEG's one program, 微端服务器.exe, sits in the folder root, and LEG has no gate to count.
  const MicroClientSettings leg = ReadMicroClientSettings("D:\\L\\", &running);
  EXPECT_EQ(leg.programCount, "1");
  EXPECT_EQ(leg.gateCount, "0");
  const MicroClientSettings dotted = ReadSettingsOfKind("D:\\G\\UpdateGate\\..\\", "GOM", &running);
  EXPECT_EQ(dotted.programCount, "2") << "the folder is compared resolved";
  EXPECT_EQ(dotted.gateCount, "1");
}

// The header line starting with ; is passed over, and the first address followed by a colon wins.
// With no such line, the result is 错误.
TEST(GeeHost, FirstAddressLikeTextWithItsDotsMatchingAnything) {
  EXPECT_EQ(GeeHostOf(";微端IP:微端端口 关键字\r\n1.2.3.4:8100 默认\r\n5.6.7.8:8100 电信"), "1.2.3.4");
  EXPECT_EQ(GeeHostOf(";微端IP:微端端口 关键字\r\n"), "错误");
  EXPECT_EQ(GeeHostOf("10x20y30z40:8100"), "10x20y30z40") << "the dots of the pattern are not escaped";
}

// A LEG path holds both folders in one value. The last component is the patch folder and the rest,
// with a trailing backslash, is the client folder. A trailing backslash on the input changes
// nothing, and 错误 splits into 错误 twice.
TEST(SplitLegFilePath, ClientAndPatchFolder) {
  EXPECT_EQ(SplitLegFilePath("D:\\客户端\\补丁"), (std::pair<std::string, std::string>{"D:\\客户端\\", "补丁"}));
  EXPECT_EQ(SplitLegFilePath("D:\\客户端\\补丁\\"), (std::pair<std::string, std::string>{"D:\\客户端\\", "补丁"}));
  EXPECT_EQ(SplitLegFilePath("错误"), (std::pair<std::string, std::string>{"错误", "错误"}));
}

// Folders come back as the files hold them. GOM, GEE and 996 give the client folder without a
// trailing backslash; LEG, HEG and BLUE give it with one. An unknown kind gives two empty strings.
TEST(ClientAndPatchFolders, AsTheFilesHoldThemOnlyHegGetsABackslash) {
  test::TempDrive drive;
  const std::pair<const char*, std::pair<std::string, std::string>> cases[] = {
      {"GOM", {"D:\\16周年", "补丁"}},   {"GEE", {"D:\\16周年", "补丁"}},   {"996", {"D:\\16周年", "补丁"}},
      {"LEG", {"D:\\16周年\\", "补丁"}}, {"HEG", {"D:\\16周年\\", "补丁"}}, {"BLUE", {"D:\\16周年\\", "补丁"}},
  };
  for (const auto& [kind, folders] : cases) {
    test::MakeMicroClient(drive, kind, kind);
    EXPECT_EQ(ClientAndPatchFolders(std::string("D:\\") + kind, kind), folders) << kind;
  }
  EXPECT_EQ(ClientAndPatchFolders("D:\\GOM\\", "未知"), (std::pair<std::string, std::string>{}));
}

TEST(MicroRow, NineCellsAndTheRunningStatusOfTheCounts) {
  MicroClientSettings s;
  s.kind = "GOM";
  s.clientFolder = "D:\\16周年\\";
  s.patchFolder = "补丁";
  s.listPort = "8000";
  s.microPort = "8100";
  s.serverPort = "9100";
  s.programCount = "2";
  s.gateCount = "0";
  RunningProcessCache running;
  running.WindowedPaths = "d:\\m\\UpdateServer\\UpdateServer.exe\r\n";
  const MicroClientRow row = MicroRowOf("D:\\M\\", s, &running);
  // The cells are, in order: folder, program count, gate count, kind, client folder, patch folder,
  // list port, micro port, server port.
  EXPECT_EQ(row.cells,
            (std::array<std::string, 9>{"D:\\M\\", "2", "0", "GOM", "D:\\16周年\\", "补丁", "8000", "8100", "9100"}));
  // status[0] follows the program count and status[1] the gate count. A nonzero program count
  // whose server path is among the windowed processes shows running with a window; the path
  // matches without letter case (d:\m against D:\M). A gate count of 0 shows the taken colour with
  // the stopped icon.
  EXPECT_EQ(row.status[0].colour, kRunningColour);
  EXPECT_EQ(row.status[0].icon, RunIcon::kWindowed);
  EXPECT_EQ(row.status[1].colour, kTakenColour);
  EXPECT_EQ(row.status[1].icon, RunIcon::kStopped);
  running.WindowedPaths.clear();
  // When the path is not among the windowed processes, a nonzero count means running without a
  // window.
  EXPECT_EQ(MicroRowOf("D:\\M\\", s, &running).status[0].icon, RunIcon::kNoWindow);
  s.programCount = "";
  // An empty count with no cache shows as stopped.
  EXPECT_EQ(MicroRowOf("D:\\M\\", s, nullptr).status[0].icon, RunIcon::kStopped);
}

// The panel after ReadMicroClient with fill, and the list row it rewrites.
class FillPanel : public testing::Test {
 protected:
  // Gives the list one row for ReadMicroClient to rewrite at index 0. It starts on the
  // multi-machine tab so each test can see whether reading switches away from it.
  void Read(const char* kind) {
    test::MakeMicroClient(drive, kind, kind);
    page.微端列表.resize(1);
    page.配置选择夹 = kMultiMachineTab;
    ReadMicroClient(page, context, ui, std::string("D:\\") + kind, 0, true);
  }
  // The enabled flags in a fixed order: password, client folder, patch folder, IP, server port,
  // micro port, list port, gate text.
  std::vector<bool> Enabled() const {
    const MicroConfigPanel& p = page.配置;
    return {p.微端密码.enabled,   p.客户端文件夹.enabled, p.补丁文件夹.enabled, p.IP.enabled,
            p.服务器端口.enabled, p.微端端口.enabled,     p.列表端口.enabled,   p.网关文本.enabled};
  }
  test::TempDrive drive;
  test::ScriptedUi ui;
  MicroContext context;
  MicroPage page;
};

// 996 lacks a host, ports and gate text, and LEG also lacks a password. Such kinds switch the tab
// to the micro config page and rewrite the kind cell of row 0.
TEST_F(FillPanel, SingleProgramKindsDisableWhatTheyLackAndShowTheFirstPage) {
  Read("996");
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, false, false, false, true, false}));
  EXPECT_EQ(page.配置选择夹, kMicroConfigTab);
  EXPECT_EQ(page.配置.微端目录.text, "D:\\996\\");
  EXPECT_EQ(page.配置.微端类型.text, "996");
  EXPECT_EQ(page.微端列表[0].cells[kKindColumn], "996");
  Read("LEG");
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true, false, false, false, true, false}));
}

// The layout tree gets two rows; the second holds the sample gate's host, server port, micro port
// and keyword.
TEST_F(FillPanel, GomEnablesEverythingAndFillsTheLayout) {
  Read("GOM");
  EXPECT_EQ(Enabled(), std::vector<bool>(8, true));
  EXPECT_EQ(page.配置选择夹, kMultiMachineTab) << "the layout page stays";
  ASSERT_EQ(page.多机.树形框.size(), 2u);
  EXPECT_EQ(page.多机.树形框[1], (LayoutRow{"1.2.3.4", "9100", "8100", "默认"}));
}

TEST_F(FillPanel, ReadFailuresStayEditableAndClearEmptiesTheFields) {
  drive.Write("F/UpdateServer/x", "");
  drive.Write("F/UpdateGate/x", "");
  // Index -1 reads without a list row to rewrite. A folder holding only the GOM program and gate
  // folders reads every value as 错误.
  ReadMicroClient(page, context, ui, "D:\\F\\", -1, true);
  EXPECT_EQ(Enabled(), std::vector<bool>(8, true));
  EXPECT_EQ(page.配置.IP.text, "错误");
  page.配置.服务器端口.colour = kTakenColour;
  // ClearConfigPanel empties the texts and resets colours to neutral, but keeps the password
  // drop-down items.
  ClearConfigPanel(page);
  EXPECT_EQ(page.配置.IP.text, "");
  EXPECT_EQ(page.配置.微端目录.text, "");
  EXPECT_EQ(page.配置.微端密码.text, "");
  EXPECT_EQ(page.配置.服务器端口.colour, kNeutralColour);
  EXPECT_EQ(page.配置.微端密码.items.size(), 8u) << "the password items stay";
}

}  // namespace
}  // namespace qx
