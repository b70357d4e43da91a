// The writer against its tables: for each family, exactly these writes in exactly this
// order, for the page of DistinctPage().
#include <gtest/gtest.h>

#include "engine/config_writer.h"
#include "engine/engine_family.h"
#include "engine_fixture.h"

namespace qx {
namespace {

using test::ExpectedWrite;

// Each row is one expected write, in the writer's order: the families that make it, given by
// digit, then the file under the server root, the section, the key and the value. The gate list
// rows carry only "1", the family that the gate list test alone expects to get that file. A
// section of "<=" with an empty key sets a whole file's text from the value, as with the two-line
// !addrtable.txt body. The gate list gets an empty one first so that its items follow it. Values
// are the ones DistinctPage sets: its gate count of 3 gives RunGate Count=3 and three serverinfo
// gates, 7201 to 7203.
const std::vector<ExpectedWrite> kWriterTable = {
    // Config.ini (the console's file)
    {"0123", "Config.ini", "GameConf", "GameName", "测试区"},
    {"0123", "Config.ini", "GameConf", "ExtIPaddr", "1.2.3.4"},
    {"0123", "Config.ini", "GameConf", "DynamicIPMode", "0"},
    {"0123", "Config.ini", "GameConf", "AutoStartDelayTime", "60"},
    {"0123", "Config.ini", "GameConf", "DoubleLineMode", "0"},
    {"0123", "Config.ini", "GameConf", "ExtNetComIPaddr", "0"},
    {"0", "Config.ini", "GameConf", "HideWnd", "0"},
    {"1", "Config.ini", "GameConf", "EmbeddedWindow", "1"},
    {"2", "Config.ini", "GameConf", "WindowEmbedding", "1"},
    {"0123", "Config.ini", "DBServer", "GetStart", "1"},
    {"0123", "Config.ini", "DBServer", "GetMinimize", "1"},
    {"0123", "Config.ini", "DBServer", "GatePort", "5100"},
    {"0123", "Config.ini", "DBServer", "ServerPort", "6000"},
    {"0123", "Config.ini", "M2Server", "GetStart", "1"},
    {"0123", "Config.ini", "M2Server", "GetMinimize", "1"},
    {"0123", "Config.ini", "M2Server", "GatePort", "5000"},
    {"0123", "Config.ini", "M2Server", "MsgSrvPort", "4900"},
    {"0123", "Config.ini", "RunGate", "Count", "3"},
    {"0123", "Config.ini", "RunGate", "GetMinimize", "1"},
    {"0123", "Config.ini", "RunGate", "GatePort1", "7201"},
    {"0123", "Config.ini", "RunGate", "GatePort2", "7202"},
    {"0123", "Config.ini", "RunGate", "GatePort3", "7203"},
    {"0123", "Config.ini", "RunGate", "GatePort4", "7204"},
    {"0123", "Config.ini", "RunGate", "GatePort5", "7205"},
    {"0123", "Config.ini", "RunGate", "GatePort6", "7206"},
    {"0123", "Config.ini", "RunGate", "GatePort7", "7207"},
    {"0123", "Config.ini", "RunGate", "GatePort8", "7208"},
    {"1", "Config.ini", "RunGate", "DBPort1", "27301"},
    {"1", "Config.ini", "RunGate", "DBPort2", "27302"},
    {"1", "Config.ini", "RunGate", "DBPort3", "27303"},
    {"1", "Config.ini", "RunGate", "DBPort4", "27304"},
    {"1", "Config.ini", "RunGate", "DBPort5", "27305"},
    {"1", "Config.ini", "RunGate", "DBPort6", "27306"},
    {"1", "Config.ini", "RunGate", "DBPort7", "27307"},
    {"1", "Config.ini", "RunGate", "DBPort8", "27308"},
    {"1", "Config.ini", "RunGate", "GetMultiThread", "1"},
    {"1", "Config.ini", "RunGate", "DBPort_MulThread", "27301"},
    {"1", "Config.ini", "SelGate", "GetMultiThread", "1"},
    {"0123", "Config.ini", "LoginGate", "GetMinimize", "1"},
    {"0123", "Config.ini", "LoginGate", "GetStart", "1"},
    {"0123", "Config.ini", "LoginGate", "GatePort", "7000"},
    {"1", "Config.ini", "LoginGate", "GetStart1", "0"},
    {"1", "Config.ini", "LoginGate", "GatePort1", "7001"},
    {"0123", "Config.ini", "SelGate", "GetMinimize", "1"},
    {"0123", "Config.ini", "SelGate", "GetStart", "1"},
    {"0123", "Config.ini", "SelGate", "GetStart1", "1"},
    {"0123", "Config.ini", "SelGate", "GatePort", "7100"},
    {"0123", "Config.ini", "SelGate", "GatePort1", "7101"},
    {"0123", "Config.ini", "LoginServer", "GetStart", "1"},
    {"0123", "Config.ini", "LoginServer", "GetMinimize", "1"},
    {"0123", "Config.ini", "LoginServer", "GatePort", "5500"},
    {"0123", "Config.ini", "LoginServer", "ServerPort", "5600"},
    {"0123", "Config.ini", "LogServer", "GetStart", "1"},
    {"0123", "Config.ini", "LogServer", "GetMinimize", "1"},
    {"0123", "Config.ini", "LogServer", "Port", "10000"},
    {"0123", "Config.ini", "LogServer", "LogUseTcpSocket", "1"},
    {"2", "Config.ini", "WebService", "WebPort", "4800"},
    {"2", "Config.ini", "WebService", "LoginSrvWebPort", "5700"},
    {"0", "Config.ini", "MobileGate", "Min", "1"},
    {"0", "Config.ini", "MobileGate", "Start", "1"},
    {"0", "Config.ini", "MobileGate", "自动更新网关", "0"},
    // Database server
    {"0123", "DBServer\\dbsrc.ini", "Setup", "ServerName", "测试区"},
    {"0123", "DBServer\\dbsrc.ini", "Setup", "ServerAddr", "127.0.0.1"},
    {"0123", "DBServer\\dbsrc.ini", "Setup", "GateAddr", "0.0.0.0"},
    {"0123", "DBServer\\dbsrc.ini", "Setup", "GatePort", "5100"},
    {"0123", "DBServer\\dbsrc.ini", "Setup", "ServerPort", "6000"},
    {"0123", "DBServer\\dbsrc.ini", "Setup", "DynamicIPMode", "0"},
    {"0123", "DBServer\\dbsrc.ini", "Server", "IDSAddr", "127.0.0.1"},
    {"0123", "DBServer\\dbsrc.ini", "Server", "IDSPort", "5600"},
    {"1", "DBServer\\!GateList.ini", "<=", "", ""},
    {"1", "DBServer\\!GateList.ini", "GateDBPort0", "1", "27301"},
    {"1", "DBServer\\!GateList.ini", "GateDBPort0", "2", "27302"},
    {"1", "DBServer\\!GateList.ini", "GateDBPort0", "3", "27303"},
    {"0123", "DBServer\\!addrtable.txt", "<=", "", "127.0.0.1\r\n1.2.3.4"},
    {"0123", "DBServer\\!serverinfo.txt", "<=", "", "127.0.0.1 1.2.3.4 7201 1.2.3.4 7202 1.2.3.4 7203"},
    {"0123", "DBServer\\dbsrc.ini", "Setup", "CanCreateHuman", "0"},
    {"0123", "DBServer\\dbsrc.ini", "Setup", "CanDeleteHuman", "0"},
    {"0123", "DBServer\\dbsrc.ini", "Setup", "CanGetBackDeleteHuman", "0"},
    {"0123", "DBServer\\dbsrc.ini", "Setup", "ForbidNumberName", "1"},
    {"0123", "DBServer\\dbsrc.ini", "Setup", "ForbidLetterName", "1"},
    {"0123", "DBServer\\dbsrc.ini", "Setup", "DenyChrName", "0"},
    // Login gate
    {"0123", "LoginGate\\Config.ini", "LoginGate", "Title", "测试区"},
    {"0123", "LoginGate\\Config.ini", "LoginGate", "ServerAddr", "127.0.0.1"},
    {"0123", "LoginGate\\Config.ini", "LoginGate", "ServerPort", "5500"},
    {"0123", "LoginGate\\Config.ini", "LoginGate", "GateAddr", "0.0.0.0"},
    {"0123", "LoginGate\\Config.ini", "LoginGate", "GatePort", "7000"},
    {"1", "LoginGate\\Config.ini", "LoginGate", "Count", "1"},
    {"1", "LoginGate\\Config.ini", "LoginGate", "GatePort1", "7000"},
    {"1", "LoginGate\\Config.ini", "LoginGate", "GatePort2", "7001"},
    {"1", "LoginGate\\Config.ini", "LoginGate", "ServerAddr1", "127.0.0.1"},
    {"1", "LoginGate\\Config.ini", "LoginGate", "ServerAddr2", "127.0.0.1"},
    {"1", "LoginGate\\Config.ini", "LoginGate", "ServerPort1", "5500"},
    {"1", "LoginGate\\Config.ini", "LoginGate", "ServerPort2", "5500"},
    // Login server
    {"0123", "LoginSrv\\Logsrv.ini", "Server", "ServerName", "测试区"},
    {"0123", "LoginSrv\\Logsrv.ini", "Server", "ServerAddr", "127.0.0.1"},
    {"0123", "LoginSrv\\Logsrv.ini", "Server", "GateAddr", "127.0.0.1"},
    {"0123", "LoginSrv\\Logsrv.ini", "Server", "GatePort", "5500"},
    {"0123", "LoginSrv\\Logsrv.ini", "Server", "ServerPort", "5600"},
    {"0123", "LoginSrv\\Logsrv.ini", "Server", "DynamicIPMode", "0"},
    {"0123", "LoginSrv\\!addrtable.txt", "<=", "", "测试区 Title1 127.0.0.1 127.0.0.1 1.2.3.4:7100"},
    {"0123", "LoginSrv\\!UserLimit.txt", "<=", "", "测试区 测试区 10000"},
    {"0123", "LoginSrv\\!serveraddr.txt", "<=", "", "127.0.0.1\r\n1.2.3.4"},
    {"2", "LoginSrv\\Logsrv.ini", "Server", "WebPort", "5700"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "ControlPort", "0"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "ControlPassword", ""},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "EnableMakingID", "1"},
    {"023", "LoginSrv\\Logsrv.ini", "Server", "TestServer", "1"},
    {"0123", "LoginSrv\\Logsrv.ini", "Server", "GetbackPassword", "1"},
    {"0123", "LoginSrv\\Logsrv.ini", "Server", "UnLockAccount", "1"},
    {"0123", "LoginSrv\\Logsrv.ini", "Server", "UnLockAccountTime", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "GetbackPasswordCheckAll", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "DisableIDSamePassword", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "DisableQuizSameAnswer", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "DisableIDSameL2Password", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "sIdentDisableL2SamePassword", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "EnabledL2Password", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "ChangedMACCheckL2", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "ChangedIPCheckL2", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "AlwaysCheckL2", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "DisablePasswordSameChr", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "DisablePasswordAllNum", "1"},
    {"1", "LoginSrv\\Logsrv.ini", "Server", "DisablePasswordAllLetter", "1"},
    {"023", "LoginSrv\\Logsrv.ini", "Server", "UnSameAccountAndPassword", "1"},
    {"023", "LoginSrv\\Logsrv.ini", "Server", "UnSameQuiz", "1"},
    {"023", "LoginSrv\\Logsrv.ini", "Server", "UnSimplePassword", "1"},
    // Log server
    {"0123", "LogServer\\LogData.ini", "Setup", "ServerName", "测试区"},
    {"0123", "LogServer\\LogData.ini", "Setup", "Port", "10000"},
    {"0123", "LogServer\\LogData.ini", "Setup", "LogUseTcpSocket", "1"},
    // Game engine
    {"0123", "Mir200\\!setup.txt", "Server", "ServerName", "测试区"},
    {"0123", "Mir200\\!setup.txt", "Server", "DBAddr", "127.0.0.1"},
    {"0123", "Mir200\\!setup.txt", "Server", "DBPort", "6000"},
    {"0123", "Mir200\\!setup.txt", "Server", "IDSAddr", "127.0.0.1"},
    {"0123", "Mir200\\!setup.txt", "Server", "IDSPort", "5600"},
    {"0123", "Mir200\\!setup.txt", "Server", "MsgSrvAddr", "127.0.0.1"},
    {"0123", "Mir200\\!setup.txt", "Server", "MsgSrvPort", "4900"},
    {"0123", "Mir200\\!setup.txt", "Server", "GateAddr", "127.0.0.1"},
    {"0123", "Mir200\\!setup.txt", "Server", "GatePort", "5000"},
    {"0123", "Mir200\\!setup.txt", "Server", "LogServerAddr", "127.0.0.1"},
    {"0123", "Mir200\\!setup.txt", "Server", "LogServerPort", "10000"},
    {"0123", "Mir200\\!setup.txt", "Setup", "LogUseTcpSocket", "1"},
    {"0123", "Mir200\\!runaddr.txt", "<=", "", "127.0.0.1"},
    {"0123", "Mir200\\!servertable.txt", "<=", "", "127.0.0.1"},
    {"0123", "Mir200\\!abuse.txt", "<=", "", "GM"},
    {"2", "Mir200\\!setup.txt", "WebService", "WebPort", "4800"},
    {"2", "Mir200\\!setup.txt", "WebService", "LoginSrvWebPort", "5700"},
    // Game gate
    {"0123", "RunGate\\Config.ini", "GameGate", "Title", "测试区"},
    {"0123", "RunGate\\Config.ini", "GameGate", "ServerAddr", "127.0.0.1"},
    {"0123", "RunGate\\Config.ini", "GameGate", "ServerPort", "5000"},
    {"0123", "RunGate\\Config.ini", "GameGate", "GateAddr", "0.0.0.0"},
    {"0123", "RunGate\\Config.ini", "GameGate", "GatePort", "7201"},
    {"0123", "RunGate\\!addrtable.txt", "<=", "", "127.0.0.1"},
    {"1", "RunGate\\Config.ini", "GameGate", "DBPort", "27301"},
    // Role-selection gate
    {"0123", "SelGate\\Config.ini", "SelGate", "Title", "测试区"},
    {"0123", "SelGate\\Config.ini", "SelGate", "ServerAddr", "127.0.0.1"},
    {"0123", "SelGate\\Config.ini", "SelGate", "ServerPort", "5100"},
    {"0123", "SelGate\\Config.ini", "SelGate", "GateAddr", "0.0.0.0"},
    {"0123", "SelGate\\Config.ini", "SelGate", "GatePort", "7100"},
    {"1", "SelGate\\Config.ini", "SelGates_iocp", "Count", "2"},
    {"1", "SelGate\\Config.ini", "SelGates_iocp", "GatePort1", "7100"},
    {"1", "SelGate\\Config.ini", "SelGates_iocp", "ServerPort1", "5100"},
    // Mobile gate (family 0 with 手机网关 checked)
    {"0", "SelGate\\XConfig.ini", "SelGate", "ServerPort", "5100"},
    {"0", "SelGate\\XConfig.ini", "SelGate", "ServerAddr", "127.0.0.1"},
    {"0", "SelGate\\XConfig.ini", "SelGate", "RungateAddr", "127.0.0.1"},
    {"0", "SelGate\\XConfig.ini", "SelGate", "count", "1"},
    {"0", "SelGate\\XConfig.ini", "SelGate", "Rungate1", "7208"},
    // Client password
    {"1", "RunGate\\Config.ini", "GameGate", "CheckClientPassword", "1"},
    {"1", "RunGate\\Config.ini", "GameGate", "ClientPassWord", "pw"},
    {"023", "RunGate\\RunGate.ini", "RunGate", "CheckClientPassword", "1"},
    {"023", "RunGate\\RunGate.ini", "RunGate", "ClientPassWord", "pw"},
    // Unlimited attack speed (无限刀 checked)
    {"1", "Mir200\\!Setup.txt", "Setup", "HitFrameTime", "1"},
    {"023", "Mir200\\!Setup.txt", "Setup", "AttackFrameTime", "1"},
    {"0123", "Mir200\\!Setup.txt", "Setup", "HitIntervalTime", "1"},
};

// Parameterised by the family number, so the one table is checked once for each family.
class WriterTable : public testing::TestWithParam<int> {};

// The writer writes through a recorder that keeps each write as a line of the form file [section]
// key=value, the same form the switch test below searches for. The whole list must equal the
// family's rows, so a missing, extra or reordered write fails here.
TEST_P(WriterTable, WritesEveryItemAndFileOfTheFamilyInOrder) {
  const int family = GetParam();
  // The sample server gives a root laid out for this family, which InstallationFiles then writes
  // under.
  test::SampleServer server(family);
  InstallationFiles files(server.root);
  // The recorder stands in front of files, so the writes it logs are the same ones whose failures
  // files reports on the last line.
  test::RecordingFiles recording(files);
  // No UI and no report take part at this level: only the page, the family number and the file
  // sink.
  WriteServerConfiguration(test::DistinctPage(), family, recording);
  // Flush comes before the checks, so any file that could not be written is counted in Failed() by
  // the time it is asked.
  files.Flush();
  // The table is the only source of the expected lines, so a new write needs its row added to
  // kWriterTable at the position the writer makes it.
  EXPECT_EQ(recording.lines, test::ExpectedLines(kWriterTable, family));
  // A full sample server accepts every file, so no file is named; config_writer_test.cpp covers
  // files that refuse.
  EXPECT_TRUE(files.Failed().empty());
}

// Runs the table test for all four families; FamilyTestName, as the suite's name generator, gives
// each instance its name.
INSTANTIATE_TEST_SUITE_P(Families, WriterTable, testing::Values(kOldGom, kGee, kNewGom, k996Pc),
                         test::FamilyTestName);

// The rows that depend on a check's other state.
TEST(WriterSwitches, UncheckedSwitchesWriteTheirOtherValues) {
  // Family 0 is the one whose rows include HideWnd, MobileGate and the XConfig.ini writes, so each
  // switch below has rows to change.
  test::SampleServer server(kOldGom);
  InstallationFiles files(server.root);
  // Nothing is flushed in this test: only recording.lines is read, never the files.
  test::RecordingFiles recording(files);
  EngineConfigPage page = test::DistinctPage();
  // Four checks go off and two go on, against the DistinctPage values the table was built from.
  // There HideWnd is 0, CanCreateHuman 0, TestServer 1 and MobileGate Min 1, and the expectations
  // below look for the other value of each.
  page.收纳窗口.checked = page.角色限制.checked = page.手机网关.checked = page.无限刀.checked = false;
  page.注册限制.checked = page.严格账密名.checked = true;
  WriteServerConfiguration(page, kOldGom, recording);
  // The search is linear and asks only whether a line occurs, not where, since only the value each
  // row takes is in question here.
  const auto has = [&](const std::string& line) {
    return std::find(recording.lines.begin(), recording.lines.end(), line) != recording.lines.end();
  };
  EXPECT_TRUE(has("Config.ini [GameConf] HideWnd=1"));
  EXPECT_TRUE(has("DBServer\\dbsrc.ini [Setup] CanCreateHuman=1"));
  EXPECT_TRUE(has("LoginSrv\\Logsrv.ini [Server] TestServer=0"));
  // DenyChrName expects 0, the same value the table holds for DistinctPage.
  EXPECT_TRUE(has("DBServer\\dbsrc.ini [Setup] DenyChrName=0"));
  EXPECT_TRUE(has("Config.ini [MobileGate] Min=0"));
  // Every recorded line is scanned. The mobile gate's writes all go to XConfig.ini, and the
  // substring FrameTime matches the HitFrameTime and AttackFrameTime keys.
  for (const std::string& line : recording.lines) {
    EXPECT_EQ(line.find("XConfig.ini"), std::string::npos) << "mobile gate off writes no XConfig.ini";
    EXPECT_EQ(line.find("FrameTime"), std::string::npos) << "无限刀 off writes nothing";
  }
}

}  // namespace
}  // namespace qx
