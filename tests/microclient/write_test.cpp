// Writing the panel back: each kind's items in its files (expected items as data), the
// gate line, the package list, the list row, and read failures never written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/json/json_reader.h"
#include "common/profile/profile_file.h"
#include "common/text/text_file.h"
#include "microclient/micro_read.h"
#include "microclient/micro_write.h"
#include "support/micro_clients.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

// One expected ini item: a file path relative to the micro-client folder, a section, a key, and
// the value read back after the write.
struct Item {
  const char* file;
  const char* section;
  const char* key;
  const char* value;
};

// kind is passed to MakeMicroClient to build the folder. items are checked after Change and Write.
struct WriteCase {
  const char* kind;
  std::vector<Item> items;
};

// A micro-client of the kind read into the panel, ready to be changed and written.
class MicroWrite : public testing::Test {
 protected:
  void Read(const std::string& kind, const std::string& name = "M") {
    test::MakeMicroClient(drive, name, kind);
    Show("D:\\" + name + "\\");
  }
  // Sizes the list to exactly one row and makes it current, because the read fills row 0. It is
  // also used on its own to read a folder again after a test edits its files.
  void Show(const std::string& folder) {
    page.微端列表.resize(1);
    page.当前行 = 0;
    page.CurrentMicroClient = folder;
    ReadMicroClient(page, context, ui, folder, 0, true);
  }
  // New values in every field the kind enables.
  void Change() {
    MicroConfigPanel& p = page.配置;
    p.客户端文件夹.text = "E:\\客户端";
    p.补丁文件夹.text = "新补丁";
    // A disabled password is cleared. IP and the two ports change only when enabled, so a disabled
    // field keeps whatever the read put there. The client folder, patch folder and list port
    // always change.
    p.微端密码.text = p.微端密码.enabled ? "pw" : "";
    if (p.IP.enabled) p.IP.text = "5.6.7.8";
    if (p.服务器端口.enabled) p.服务器端口.text = "9200";
    if (p.微端端口.enabled) p.微端端口.text = "8200";
    p.列表端口.text = "8100";
  }
  // Writes the whole panel in one call. The report lists the items written, the files that failed
  // and the fields skipped.
  MicroWriteReport Write() { return WriteMicroClientConfig(page, context, ui); }
  // Always reads under D:\M\, so only a micro-client named M can be checked with it. A missing key
  // reads as "(missing)", so an absent item shows up plainly in the failure message.
  std::string Item(const std::string& file, const char* section, const char* key) {
    return ReadItem("D:\\M\\" + file, section, key, "(missing)");
  }
  // Every file below the folder, read as text.
  std::string AllText(const std::string& name) {
    // Joins every regular file below the folder, searched as one text, so a placeholder written
    // into any file at all would be found.
    std::string text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive / name))
      if (entry.is_regular_file()) text += ReadTextFile(entry.path().string()) + "\n";
    return text;
  }

  test::TempDrive drive;
  test::ScriptedUi ui;
  MicroContext context;
  MicroPage page;
};

class KindWrite : public MicroWrite, public testing::WithParamInterface<WriteCase> {};

// For the single-program kinds, the write ends with nothing failed, nothing skipped and no notice.
// The streamed message calls front() only when the expectation fails, which means notices is not
// empty.
TEST_P(KindWrite, TheKindsItemsInItsFiles) {
  Read(GetParam().kind);
  Change();
  const MicroWriteReport report = Write();
  EXPECT_TRUE(report.failed.empty());
  EXPECT_TRUE(report.skipped.empty());
  EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
  for (const auto& item : GetParam().items)
    EXPECT_EQ(Item(item.file, item.section, item.key), item.value) << item.file << " " << item.key;
  EXPECT_EQ(page.配置.客户端文件夹.text, "E:\\客户端\\") << "the trailing backslash is shown";
  EXPECT_TRUE(ui.questions.empty()) << "single-program kinds have no package list";
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindWrite,
                         testing::Values(WriteCase{"996",
                                                   {{"Config.ini", "Setup", "SearchDir", "E:\\客户端\\"},
                                                    {"Config.ini", "Setup", "WClientPass", "pw"},
                                                    {"Config.ini", "Setup", "Port", "8100"},
                                                    {"Config.ini", "Setup", "WClientDir", "新补丁"}}},
                                         WriteCase{"LEG",
                                                   {{"Config.ini", "Setup", "MicroServerIP", "0.0.0.0"},
                                                    {"Config.ini", "Setup", "MicroPort", "8100"},
                                                    {"Config.ini", "Setup", "FilePath", "E:\\客户端\\新补丁"}}},
                                         WriteCase{"HEG",
                                                   {{"Config.ini", "Config", "ClientDir", "E:\\客户端\\"},
                                                    {"Config.ini", "Config", "Password", "pw"},
                                                    {"Config.ini", "Config", "ServerPort", "8100"},
                                                    {"Config.ini", "Config", "Resources", "新补丁"}}}),
                         [](const auto& info) { return "Kind" + std::string(info.param.kind); });

// GOM and GEE ask about the package list when their patch folder is set: answered No here.
class GatedWrite : public MicroWrite, public testing::WithParamInterface<WriteCase> {};

// Change sets a patch folder, so each GOM or GEE write asks exactly one question, the package-list
// one below.
TEST_P(GatedWrite, TheKindsItemsAndTheGateLine) {
  Read(GetParam().kind);
  Change();
  const MicroWriteReport report = Write();
  EXPECT_TRUE(report.failed.empty());
  EXPECT_TRUE(ui.notices.empty());
  for (const auto& item : GetParam().items)
    EXPECT_EQ(Item(item.file, item.section, item.key), item.value) << item.file << " " << item.key;
  EXPECT_EQ(ui.questions, std::vector<std::string>{"微端管理: 是否根据客户端和补丁重写PAK"});
}

// For GOM, UpdateServer's ServerPort and GatePort take 服务器端口 9200 and 微端端口 8200. The gate ini's
// GatePort takes the list port 8100 and its ServerPort takes 8200. The address keys get the fixed
// values shown. For GEE, the gateway Config.ini GatePort takes the list port 8100.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GatedWrite,
    testing::Values(WriteCase{"GOM",
                              {{"UpdateServer\\Config.ini", "Setup", "MirFilePath", "E:\\客户端\\"},
                               {"UpdateServer\\Config.ini", "Setup", "Password", "pw"},
                               {"UpdateServer\\Config.ini", "Setup", "ServerHost", "5.6.7.8"},
                               {"UpdateServer\\Config.ini", "Setup", "ServerPort", "9200"},
                               {"UpdateServer\\Config.ini", "Setup", "GatePort", "8200"},
                               {"UpdateServer\\Config.ini", "Setup", "Resources", "新补丁"},
                               {"UpdateServer\\Config.ini", "Setup", "ShowSetPakPassword", "0"},
                               {"UpdateServer\\Config.ini", "Setup", "ServerAddr", "0.0.0.0"},
                               {"UpdateServer\\Config.ini", "Setup", "GateAddr", "127.0.0.1"},
                               {"UpdateGate\\UpdateGate.ini", "Setup", "GatePort", "8100"},
                               {"UpdateGate\\UpdateGate.ini", "Setup", "ServerPort", "8200"},
                               {"UpdateGate\\UpdateGate.ini", "Setup", "ServerAddr", "0.0.0.0"},
                               {"UpdateGate\\UpdateGate.ini", "Setup", "GateAddr", "0.0.0.0"}}},
                    WriteCase{"GEE",
                              {{"微端程序\\UpdateServer.ini", "Setup", "MirClientPath", "E:\\客户端\\"},
                               {"微端程序\\UpdateServer.ini", "Setup", "Password", "pw"},
                               {"微端程序\\UpdateServer.ini", "LogData", "EnableAllUpdateGateLink", "1"},
                               {"微端程序\\UpdateServer.ini", "Setup", "UpdateServerPort", "9200"},
                               {"微端程序\\UpdateServer.ini", "Setup", "UpdateGatePort", "8200"},
                               {"微端程序\\UpdateServer.ini", "Setup", "ResourcesDir", "新补丁"},
                               {"微端网关\\Config.ini", "Setup", "GatePort", "8100"}}}),
    [](const auto& info) { return "Kind" + std::string(info.param.kind); });

TEST_F(MicroWrite, GateLineAppendedAfterBlankLinesAreRemoved) {
  Read("GOM");
  Change();
  Write();
  const std::string expected =
      ";微端IP(支持域名):微端端口 关键字\r\n127.0.0.1:8888 默认\r\n127.0.0.1:8888 电信\r\n127.0.0.1:8888 网通\r\n"
      "1.2.3.4:9100 默认\r\n5.6.7.8:9200";
  EXPECT_EQ(page.配置.网关文本.text, expected);
  EXPECT_EQ(test::ReadGbk(drive, "M/UpdateGate/!serverinfo.txt"), expected);

  Read("GEE", "E");
  page.配置.IP.text = "5.6.7.8";
  Write();
  EXPECT_EQ(test::ReadGbk(drive, "E/微端网关/!serverinfo.txt"),
            ";微端IP:微端端口 关键字\r\n1.2.3.4:8100 默认\r\n5.6.7.8:8100 默认");
}

TEST_F(MicroWrite, GateTextHoldingTheLineIsWrittenUnchangedWithItsBlankLines) {
  const std::string text = "; 列表\r\n\r\n1.2.3.4:9100 默认\r\n  \r\n";
  Read("GOM");
  test::WriteGbk(drive, "M/UpdateGate/!serverinfo.txt", text);
  // Reads the folder again so the panel holds the gate text just written, not the one made by
  // MakeMicroClient.
  Show("D:\\M\\");
  Write();
  EXPECT_EQ(page.配置.网关文本.text, text);
  EXPECT_EQ(test::ReadGbk(drive, "M/UpdateGate/!serverinfo.txt"), text);
}

// On reading, FilePath splits into a client folder with a trailing backslash and the patch folder
// 补丁. Writing joins them back to the same value. If the client folder already ends in the patch
// folder, it is written as it stands rather than as 补丁\补丁.
TEST_F(MicroWrite, LegFilePathRoundTripsAndKeepsAClientThatAlreadyHoldsThePatch) {
  test::MakeMicroClient(drive, "M", "LEG");
  test::WriteGbk(drive, "M/Config.ini", "[Setup]\r\nFilePath=D:\\客户端\\补丁\r\nMicroPort=8000\r\n");
  Show("D:\\M\\");
  EXPECT_EQ(page.配置.客户端文件夹.text, "D:\\客户端\\");
  EXPECT_EQ(page.配置.补丁文件夹.text, "补丁");
  Write();
  EXPECT_EQ(Item("Config.ini", "Setup", "FilePath"), "D:\\客户端\\补丁");
  page.配置.客户端文件夹.text = "D:\\客户端\\补丁\\";
  Write();
  EXPECT_EQ(Item("Config.ini", "Setup", "FilePath"), "D:\\客户端\\补丁\\");
}

// The write copies the panel's texts into row 0: folder, kind, client folder with its backslash,
// patch folder and list port. The program count of 3 set before the write stays.
TEST_F(MicroWrite, TheCurrentRowTakesTheTextsButNotTheCounts) {
  Read("996");
  page.微端列表[0].cells[kProgramCountColumn] = "3";
  Change();
  Write();
  EXPECT_EQ(page.微端列表[0].cells,
            (std::array<std::string, 9>{"D:\\M\\", "3", "0", "996", "E:\\客户端\\", "新补丁", "8100", "", ""}));
}

// Two writes: one with no current micro-client, one with a kind the writer does not handle.
// Neither changes Config.ini by a single byte, neither reports anything written, and neither shows
// a notice.
TEST_F(MicroWrite, NoCurrentMicroClientOrAnUnknownKindWritesNothing) {
  Read("996");
  const std::string before = drive.Read("M/Config.ini");
  Change();
  page.CurrentMicroClient.clear();
  Write();
  page.CurrentMicroClient = "D:\\M\\";
  page.配置.微端类型.text = "未知";
  const MicroWriteReport report = Write();
  EXPECT_EQ(drive.Read("M/Config.ini"), before);
  EXPECT_TRUE(report.written.empty());
  EXPECT_TRUE(ui.notices.empty());
}

// Only the server exe and the gate ini exist, so every field the read could not fill shows the
// placeholder 错误. The write skips each such field, lists them in panel order in one notice, and
// puts no 错误 into any file. It creates no gate text and asks no package question. It still writes
// the fixed ShowSetPakPassword=0, and GatePort keeps 8000.
TEST_F(MicroWrite, AGomFolderWithoutItsConfigWritesNoReadFailureAnywhere) {
  drive.Write("M/UpdateServer/UpdateServer.exe", "MZ");
  drive.Write("M/UpdateGate/UpdateGate.ini", "[Setup]\r\nGatePort=8000\r\n");
  Show("D:\\M\\");
  ASSERT_EQ(page.配置.IP.text, "错误");
  const MicroWriteReport report = Write();
  EXPECT_EQ(AllText("M").find("错误"), std::string::npos) << AllText("M");
  EXPECT_FALSE(std::filesystem::exists(drive / "M/UpdateGate/!serverinfo.txt")) << "gate text 错误 is left alone";
  EXPECT_EQ(report.skipped, (std::vector<std::string>{"客户端文件夹", "微端密码", "IP", "服务器端口", "微端端口",
                                                      "补丁文件夹", "网关文本"}));
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0],
            "以下项目读取失败，未写入：客户端文件夹、微端密码、IP、服务器端口、微端端口、补丁文件夹、网关文本");
  EXPECT_TRUE(ui.questions.empty()) << "no package list from placeholder folders";
  EXPECT_EQ(Item("UpdateGate\\UpdateGate.ini", "Setup", "GatePort"), "8000");
  EXPECT_EQ(Item("UpdateServer\\Config.ini", "Setup", "ShowSetPakPassword"), "0");
}

// With the placeholder in either the IP or the micro port, no gate line is added, so the gate file
// stays as read. A placeholder port is also not written to UpdateGatePort, which keeps 8100.
TEST_F(MicroWrite, PlaceholderIpOrPortAddsNoGateLine) {
  Read("GEE");
  const std::string before = test::ReadGbk(drive, "M/微端网关/!serverinfo.txt");
  page.配置.IP.text = "错误";
  Write();
  EXPECT_EQ(test::ReadGbk(drive, "M/微端网关/!serverinfo.txt"), before);
  page.配置.IP.text = "5.6.7.8";
  page.配置.微端端口.text = "错误";
  Write();
  EXPECT_EQ(test::ReadGbk(drive, "M/微端网关/!serverinfo.txt"), before);
  EXPECT_EQ(Item("微端程序\\UpdateServer.ini", "Setup", "UpdateGatePort"), "8100");
}

// 补丁文件夹错误 is the patch finder's placeholder. It is the only skipped field, and FilePath keeps the
// value it had before the write.
TEST_F(MicroWrite, PatchFinderFailureAndLegWithoutRealFoldersAreLeftOut) {
  Read("LEG");
  page.配置.补丁文件夹.text = "补丁文件夹错误";
  const MicroWriteReport report = Write();
  EXPECT_EQ(Item("Config.ini", "Setup", "FilePath"), "D:\\16周年\\补丁");
  EXPECT_EQ(report.skipped, std::vector<std::string>{"补丁文件夹"});
}

// chmod 0444 makes the gate ini read-only. The other file is still written, and the failed one is
// named by its path relative to the folder in a single notice.
TEST_F(MicroWrite, ReadOnlyAndMissingFilesAreNamedAndTheOthersWritten) {
  Read("GOM");
  ASSERT_EQ(::chmod((drive / "M/UpdateGate/UpdateGate.ini").c_str(), 0444), 0);
  Change();
  const MicroWriteReport report = Write();
  EXPECT_EQ(report.failed, std::vector<std::string>{"UpdateGate\\UpdateGate.ini"});
  EXPECT_EQ(Item("UpdateServer\\Config.ini", "Setup", "ServerPort"), "9200");
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "以下文件无法写入：UpdateGate\\UpdateGate.ini");

  Read("HEG", "H");
  std::filesystem::remove(drive / "H/Config.ini");
  std::filesystem::rename(drive / "H", drive / "H2");
  page.CurrentMicroClient = "D:\\H\\";  // the folder is gone since it was read
  // The folder was renamed after the read, so the write cannot reach Config.ini and reports it as
  // failed.
  EXPECT_EQ(Write().failed, std::vector<std::string>{"Config.ini"});
}

// In an ini with LF-only line ends, the changed GatePort is replaced where it stands and the
// comment line is kept. ServerPort, ServerAddr and GateAddr, which the file lacked, are appended,
// also with LF.
TEST_F(MicroWrite, LfOnlyIniKeepsItsLines) {
  drive.Write("M/UpdateServer/x", "");
  drive.Write("M/UpdateGate/UpdateGate.ini", "[Setup]\nGatePort=8000\n; 注释\n");
  test::WriteGbk(drive, "M/UpdateServer/Config.ini",
                 "[Setup]\nMirFilePath=D:\\16周年\nPassword=a\nServerHost=1.2.3.4\nServerPort=9100\nGatePort=8100\n"
                 "Resources=补丁\n");
  test::WriteGbk(drive, "M/UpdateGate/!serverinfo.txt", "1.2.3.4:9100 默认");
  Show("D:\\M\\");
  EXPECT_EQ(page.配置.服务器端口.text, "9100");
  page.配置.列表端口.text = "8001";
  Write();
  EXPECT_EQ(drive.Read("M/UpdateGate/UpdateGate.ini"),
            "[Setup]\nGatePort=8001\n; 注释\nServerPort=8100\nServerAddr=0.0.0.0\nGateAddr=0.0.0.0\n");
}

// The package list after Yes: patch lines point at client + patch.
class PakRewrite : public MicroWrite {
 protected:
  // The first yes/no question gets Yes. Any later question is counted as No, which the NoAnswer
  // test relies on.
  void SetUp() override { ui.yesNoAnswers = {true}; }
  // Three packages under D:\旧\补丁\, spelled Data and data, plus one wav outside it. The numbers 1
  // to 4 let each rewritten line be matched to its source.
  static constexpr const char* kList =
      "D:\\旧\\补丁\\Data\\objects.pak|1\r\nD:\\旧\\补丁\\data\\NewopUI.Pak|2\r\n"
      "D:\\旧\\补丁\\Graphics\\Human\\hum.pak|3\r\nD:\\其他\\wav\\a.wav|4\r\n";
};

TEST_F(PakRewrite, GomKeepsTheInterfacePackageInTheClientFolder) {
  Read("GOM");
  test::WriteGbk(drive, "M/pak.txt", kList);
  Write();
  EXPECT_EQ(test::ReadGbk(drive, "M/UpdateServer/pak.txt"),
            "D:\\16周年\\补丁\\Data\\objects.pak|1\r\nD:\\16周年\\Data\\NewopUI.Pak|2\r\n"
            "D:\\16周年\\补丁\\Graphics\\Human\\hum.pak|3\r\nD:\\其他\\wav\\a.wav|4\r\n");
}

// GEE adds an empty line and the marker 【原版PAK】 even when no line matched the patch folder.
TEST_F(PakRewrite, GeeAppendsTheMarkerAndAListWithoutPackagesStaysAsItIs) {
  Read("GEE");
  test::WriteGbk(drive, "M/pak.txt", "D:\\其他\\wav\\a.wav|4\r\n");
  Write();
  EXPECT_EQ(test::ReadGbk(drive, "M/微端程序/pak.txt"), "D:\\其他\\wav\\a.wav|4\r\n\r\n【原版PAK】");
}

// Three writes. The first is answered Yes, but there is no list to rewrite. The second is answered
// No. The third has an empty patch folder and asks nothing, so only two questions are ever asked.
TEST_F(PakRewrite, NoAnswerOrNoListWritesNoList) {
  Read("GOM");
  Write();  // Yes, but no pak.txt
  EXPECT_FALSE(std::filesystem::exists(drive / "M/UpdateServer/pak.txt"));
  test::WriteGbk(drive, "M/pak.txt", kList);
  Write();  // No
  EXPECT_FALSE(std::filesystem::exists(drive / "M/UpdateServer/pak.txt"));
  page.配置.补丁文件夹.text.clear();
  ui.yesNoAnswers = {true};
  Write();
  EXPECT_EQ(ui.questions.size(), 2u) << "an empty patch folder asks nothing";
}

// The list has 200000 lines, and a patch folder named $1补丁 must appear literally in each rewritten
// line, not be taken as a group reference in a replacement.
TEST_F(PakRewrite, TwoHundredThousandLineListAndAFolderNamedLikeAGroup) {
  Read("GEE");
  std::string list;
  for (int i = 0; i < 200000; ++i) list += "D:\\旧\\补丁\\Data\\p" + std::to_string(i) + ".pak|x\r\n";
  test::WriteGbk(drive, "M/pak.txt", list);
  page.配置.补丁文件夹.text = "$1补丁";
  Write();
  const std::string written = test::ReadGbk(drive, "M/微端程序/pak.txt");
  EXPECT_TRUE(written.starts_with("D:\\16周年\\$1补丁\\Data\\p0.pak|x\r\n")) << written.substr(0, 80);
  EXPECT_TRUE(written.ends_with("D:\\16周年\\$1补丁\\Data\\p199999.pak|x\r\n\r\n【原版PAK】"));
}

// Drops the empty lines, then appends the line. Text that already holds the line in the same
// letter case comes back unchanged, empty lines included. a.b:1 does not count as A.B:1. Empty
// text gives the line alone.
TEST(GateLine, AppendedOnlyWhenMissingLetterCaseCounting) {
  EXPECT_EQ(WithGateLine("a\r\n\r\nb\r\n", "c"), "a\r\nb\r\nc");
  EXPECT_EQ(WithGateLine("A.B:1\r\n\r\n", "A.B:1"), "A.B:1\r\n\r\n");
  EXPECT_EQ(WithGateLine("a.b:1", "A.B:1"), "a.b:1\r\nA.B:1");
  EXPECT_EQ(WithGateLine("", "x:1"), "x:1");
}

// Only exact placeholder texts count as a read failure. Text that merely contains 错误, or empty
// text, does not.
TEST(ReadFailure, OnlyThePlaceholders) {
  for (const char* text : {"错误", "错误\\", "补丁文件夹错误"}) EXPECT_TRUE(IsReadFailure(text)) << text;
  for (const char* text : {"", "错误1", "D:\\错误\\", "补丁"}) EXPECT_FALSE(IsReadFailure(text)) << text;
}

}  // namespace
}  // namespace qx
