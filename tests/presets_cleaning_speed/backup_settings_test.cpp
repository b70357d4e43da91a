// Backup settings, the configuration writer's last step, for each family.
#include "engine/backup_settings.h"

#include <gtest/gtest.h>

#include "common/profile/profile_file.h"
#include "engine/config_writer.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/sample_installation.h"
#include "engine/server_files.h"
#include "server_folder.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

// The backup sections come before [M2Server] and carry extra items, so the tests can see where
// GetStart goes and what is kept or dropped.
const char* const kNewGomConfig =
    "[GameConf]\r\nGameName=测试\r\n"
    "[BackUp_DBServer]\r\nGetStart=0\r\nSource=D:\\Old\\FDB\\\r\nHour=3\r\n"
    "[BackUp_LoginSrv]\r\nSource=D:\\Old\\IDDB\\\r\n"
    "[M2Server]\r\nGatePort=5000\r\n";

// Runs the backup step for the family with the switch as given.
void WriteBackup(const test::ServerFolder& server, int family, bool backup) {
  // The step writes through an InstallationFiles object. Flush runs after it so the test's reads
  // see the result on disk.
  EnginePage page;
  page.当前选择目录 = server.root;
  page.选择夹 = family;
  page.配置.数据备份.checked = backup;
  InstallationFiles files(server.root);
  WriteBackupSettings(page, files);
  files.Flush();
}

// The old list, including its [9] entry, is replaced with exactly three numbered sections under
// the installation root. GetAutoStartBackUpServer=1 is added to [GameConf], and the backup folder
// is created.
TEST(BackupSettings, OldGomListsTheThreeSourcesWhenOn) {
  test::ServerFolder server;
  server.Write("BackList.txt", "[9]\r\nSource=D:\\Old\\\r\n");
  server.Write("Config.ini", "[GameConf]\r\nGameName=测试\r\n");
  WriteBackup(server, kOldGom, true);
  EXPECT_TRUE(server.Exists("数据备份"));
  std::string expected;
  for (const auto& [n, source] :
       {std::pair{"1", "DBServer\\FDB\\"}, std::pair{"2", "LoginSrv\\IDDB\\"}, std::pair{"3", "Mir200\\GuildBase\\"}})
    expected += std::string("[") + n + "]\r\nSource=D:\\Mir\\" + source +
                "\r\nSave=D:\\Mir\\数据备份\\\r\nHour=6\r\nMin=0\r\nBackMode=1\r\nGetBack=1\r\n";
  EXPECT_EQ(server.Read("BackList.txt"), expected);
  EXPECT_EQ(server.Read("Config.ini"), "[GameConf]\r\nGameName=测试\r\nGetAutoStartBackUpServer=1\r\n");
}

// Off removes the list and sets the auto-start flag to 0 without creating the folder.
TEST(BackupSettings, OldGomDeletesTheListWhenOff) {
  test::ServerFolder server;
  server.Write("BackList.txt", "[1]\r\nSource=x\r\n");
  server.Write("Config.ini", "[GameConf]\r\nGetAutoStartBackUpServer=1\r\n");
  WriteBackup(server, kOldGom, false);
  EXPECT_FALSE(server.Exists("BackList.txt"));
  EXPECT_FALSE(server.Exists("数据备份"));
  EXPECT_EQ(server.Read("Config.ini"), "[GameConf]\r\nGetAutoStartBackUpServer=0\r\n");
}

TEST(BackupSettings, GeeSwitchesTheBackupProgramsAutoStart) {
  test::ServerFolder server;
  server.Write("BackList.txt", "[1]\r\n");
  server.Write("BackConfig.txt", "[Setup]\r\nAutoStart=0\r\nPath=x\r\n");
  WriteBackup(server, kGee, true);
  EXPECT_FALSE(server.Exists("BackList.txt"));
  EXPECT_EQ(server.Read("BackConfig.txt"), "[Setup]\r\nAutoStart=1\r\nPath=x\r\n");
  EXPECT_TRUE(server.Exists("数据备份"));
  WriteBackup(server, kGee, false);
  EXPECT_FALSE(server.Exists("BackConfig.txt"));
}

// When on, the two existing backup sections move after [M2Server] and lose their other items.
// Three more sections follow, each holding only GetStart=1.
TEST(BackupSettings, NewGomOnLeavesGetStartAsEachSectionsOnlyItem) {
  test::ServerFolder server;
  server.Write("Config.ini", kNewGomConfig);
  WriteBackup(server, kNewGom, true);
  EXPECT_EQ(server.Read("Config.ini"),
            "[GameConf]\r\nGameName=测试\r\n[M2Server]\r\nGatePort=5000\r\n"
            "[BackUp_DBServer]\r\nGetStart=1\r\n[BackUp_LoginSrv]\r\nGetStart=1\r\n[BackUp_M2Server]\r\nGetStart=1\r\n"
            "[BackUp_M2Server_GuildBase]\r\nGetStart=1\r\n[BackUp_M2Server_Castle]\r\nGetStart=1\r\n");
}

// When off, existing sections stay in place with their items. GetStart is changed in place in
// DBServer and appended in LoginSrv. The three missing sections are added at the end with
// GetStart=0.
TEST(BackupSettings, NewGomOffKeepsTheSectionsOtherItems) {
  test::ServerFolder server;
  server.Write("Config.ini", kNewGomConfig);
  WriteBackup(server, kNewGom, false);
  EXPECT_EQ(server.Read("Config.ini"),
            "[GameConf]\r\nGameName=测试\r\n"
            "[BackUp_DBServer]\r\nGetStart=0\r\nSource=D:\\Old\\FDB\\\r\nHour=3\r\n"
            "[BackUp_LoginSrv]\r\nSource=D:\\Old\\IDDB\\\r\nGetStart=0\r\n"
            "[M2Server]\r\nGatePort=5000\r\n"
            "[BackUp_M2Server]\r\nGetStart=0\r\n[BackUp_M2Server_GuildBase]\r\nGetStart=0\r\n"
            "[BackUp_M2Server_Castle]\r\nGetStart=0\r\n");
  EXPECT_FALSE(server.Exists("数据备份"));
}

// The 996 family only creates the folder: Config.ini and BackList.txt stay byte for byte.
TEST(BackupSettings, Family996PcOnlyMakesTheFolder) {
  test::ServerFolder server;
  server.Write("Config.ini", kNewGomConfig);
  server.Write("BackList.txt", "[1]\r\n");
  WriteBackup(server, k996Pc, true);
  EXPECT_TRUE(server.Exists("数据备份"));
  EXPECT_EQ(server.Read("Config.ini"), kNewGomConfig);
  EXPECT_TRUE(server.Exists("BackList.txt"));
}

// The file ending with the Castle section and Source being gone show the backup step ran after
// every other write. The single notice "完成" shows it ran before the notice.
TEST(BackupSettings, AreTheWritersLastStepBeforeItsNotice) {
  test::ServerFolder server;
  ASSERT_TRUE(BuildSampleInstallation(server.root, kNewGom));
  server.Write("Config.ini", kNewGomConfig);
  EnginePage page;
  page.当前选择目录 = server.root;
  page.选择夹 = kNewGom;
  page.配置.数据备份.checked = true;
  test::ScriptedUi ui;
  const WriteReport report = WriteConfiguration(page, {}, ui);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
  EXPECT_TRUE(report.failed.empty());
  const std::string config = server.Read("Config.ini");
  EXPECT_TRUE(config.ends_with("[BackUp_M2Server_Castle]\r\nGetStart=1\r\n")) << config;
  EXPECT_EQ(ReadItem(server.Host("Config.ini"), "BackUp_DBServer", "Source", "缺"), "缺");
  EXPECT_EQ(ReadItem(server.Host("Config.ini"), "M2Server", "GetStart"), "1");  // the writer's own items stay
}

// A file the step must remove or rewrite is read-only: the writer names it instead of "完成".
TEST(BackupSettings, FilesItCannotRemoveOrRewriteAreReported) {
  // In each case, report.failed holds exactly that one file, the notice lists it after its prefix,
  // and its contents are unchanged.
  const struct {
    int family;
    bool backup;
    const char* file;
    const char* text;
  } cases[] = {
      {kOldGom, false, "BackList.txt", "[1]\r\nSource=x\r\n"},
      {kGee, true, "BackList.txt", "[1]\r\n"},
      {kGee, false, "BackConfig.txt", "[Setup]\r\nAutoStart=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::ServerFolder server;
    ASSERT_TRUE(BuildSampleInstallation(server.root, c.family));
    server.Write(c.file, c.text);
    server.MakeReadOnly(c.file);
    EnginePage page;
    page.当前选择目录 = server.root;
    page.选择夹 = c.family;
    page.配置.数据备份.checked = c.backup;
    test::ScriptedUi ui;
    const WriteReport report = WriteConfiguration(page, {}, ui);
    EXPECT_EQ(report.failed, std::vector<std::string>{c.file});
    EXPECT_EQ(ui.notices, std::vector<std::string>{std::string("以下文件无法写入：") + c.file});
    EXPECT_EQ(server.Read(c.file), c.text);
  }
}

}  // namespace
}  // namespace qx
