/*
 * Covers the path rewriting applied when an installation sits under a new root. RebaseDatabasePath
 * and RebaseSharePath swap the part of a stored path before a Mud2\DB or Mir200 component for the
 * new root. ShareSectionKeys lists the keys of a [Share] section in file order. WriteVersionPaths
 * writes a family-dependent sequence of items through InstallationFiles, which is flushed before
 * results are checked. SetVersionPaths is the page-level entry that needs a chosen root and
 * reports completion in a notice.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/profile/profile_file.h"
#include "engine/config_writer.h"
#include "engine/engine_family.h"
#include "engine/version_paths.h"
#include "engine_fixture.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::ExpectedWrite;

TEST(DatabasePath, TakesTheNewRootWhereTheOldOneStood) {
  const struct {
    const char* value;
    const char* rebased;
  } cases[] = {
      {"E:\\旧服务端\\Mud2\\DB\\ApexM2.DB", "D:\\Mir\\Mud2\\DB\\ApexM2.DB"},
      {"e:\\old\\MUD2\\db\\x.DB", "D:\\Mir\\MUD2\\db\\x.DB"},           // letter case ignored
      {"E:\\A\\Mud2\\DB\\e:\\a\\copy.DB", "D:\\Mir\\Mud2\\DB\\D:\\Mir\\copy.DB"},  // every occurrence
      {"Mud2\\DB\\ApexM2.DB", "Mud2\\DB\\ApexM2.DB"},                    // nothing before Mud2
      {"错误", "D:\\Mir\\Mud2\\DB\\ApexM2.DB"},                          // item missing
      {"E:\\Mud2\\Data\\x.DB", "D:\\Mir\\Mud2\\DB\\ApexM2.DB"},          // no database folder
      {"", "D:\\Mir\\Mud2\\DB\\ApexM2.DB"},
  };
  for (const auto& c : cases) EXPECT_EQ(RebaseDatabasePath(c.value, "D:\\Mir\\"), c.rebased) << c.value;
}

TEST(SharePath, RebasesOnlyValuesInsideAMir200Folder) {
  const struct {
    const char* value;
    const char* rebased;
  } cases[] = {
      {"E:\\旧服务端\\Mir200\\Envir\\", "D:\\Mir\\Mir200\\Envir\\"},
      {"F:\\x\\mir200\\Log\\", "D:\\Mir\\mir200\\Log\\"},
      {".\\Plug\\", ".\\Plug\\"},
      {"E:\\Mir200x\\Log\\", "E:\\Mir200x\\Log\\"},
      {"E:\\Mir200", "E:\\Mir200"},
      {"", ""},
  };
  // Only a prefix ending in a whole Mir200 folder followed by a backslash is replaced, keeping the
  // value's own case of Mir200; Mir200x, a trailing Mir200 and relative values pass through.
  for (const auto& c : cases) EXPECT_EQ(RebaseSharePath(c.value, "D:\\Mir\\"), c.rebased) << c.value;
}

TEST(ShareKeys, AreTheNamesOfTheShareSectionInFileOrder) {
  const struct {
    const char* text;
    std::vector<std::string> keys;
  } cases[] = {
      {"[Server]\r\nA=1\r\n[Share]\r\nB=2\r\n C =3\r\nb=4\r\nno equals\r\n\r\nD=\r\n[Next]\r\nE=5\r\n", {"B", "C", "D"}},
      {"[Share]\nX=1\nY=2", {"X", "Y"}},                 // LF lines, no final break
      {"[share]\r\nX=1\r\n", {}},                       // the header's case is exact
      {"[Share]\r\nX=a[1]\r\nY=2\r\n", {"X"}},          // the section ends at any "["
      {"A=[Share]\r\nX=1\r\n", {}},                     // a header starts a line
      {"", {}},
  };
  // In the first case " C " is trimmed to C, b is not listed again after B, the line without = and
  // the blank line are skipped, and D with an empty value counts. Keys after the next header, or
  // after a line holding any [, are not collected.
  for (const auto& c : cases) EXPECT_EQ(ShareSectionKeys(c.text), c.keys) << c.text;
}

// The 34 rows of Set version paths on the sample installation, with the Share rebase
// (row 30) spelled out for the sample's keys.
std::vector<ExpectedWrite> VersionPathRows() {
  // The first field of each row lists, as digits, the family numbers the row is expected for; then
  // come the file under the root, section, key and value, for a sample rooted at D:\Mir\.
  const std::string dbName = "D:\\Mir\\Mud2\\DB\\ApexM2.DB";
  std::vector<ExpectedWrite> rows = {
      {"1", "DBserver\\dbsrc.ini", "Setup", "SqliteDBName", dbName},
      {"1", "DBserver\\dbsrc.ini", "Setup", "SqliteDBFile", dbName},
      {"0123", "DBserver\\dbsrc.ini", "Setup", "MapFile", "D:\\Mir\\Mir200\\Envir\\MapInfo.txt"},
      {"0123", "DBserver\\dbsrc.ini", "DB", "Dir", "D:\\Mir\\DBServer\\FDB\\"},
      {"0123", "DBserver\\dbsrc.ini", "DB", "IdDir", "D:\\Mir\\DBServer\\FDB\\"},
      {"0123", "DBserver\\dbsrc.ini", "DB", "HumDir", "D:\\Mir\\DBServer\\FDB\\"},
      {"0123", "DBserver\\dbsrc.ini", "DB", "FeeDir", "D:\\Mir\\DBServer\\FDB\\"},
      {"0123", "DBserver\\dbsrc.ini", "DB", "BackupDir", "D:\\Mir\\DBServer\\Backup\\"},
      {"0123", "DBserver\\dbsrc.ini", "DB", "ConnectDir", "D:\\Mir\\DBServer\\Connection\\"},
      {"0123", "DBserver\\dbsrc.ini", "DB", "LogDir", "D:\\Mir\\DBServer\\Log\\"},
      {"0123", "DBserver\\dbsrc.ini", "DB", "ClearLogDir", "D:\\Mir\\DBServer\\ClearLog\\"},
      {"0123", "Loginsrv\\Logsrv.ini", "DB", "IdDir", "D:\\Mir\\LoginSrv\\IDDB\\"},
      {"0123", "Loginsrv\\Logsrv.ini", "DB", "FeedIDList", "D:\\Mir\\LoginSrv\\FeedIDList.txt"},
      {"0123", "Loginsrv\\Logsrv.ini", "DB", "FeedIPList", "D:\\Mir\\LoginSrv\\FeedIPList.txt"},
      {"0123", "Loginsrv\\Logsrv.ini", "DB", "CountLogDir", "D:\\Mir\\LoginSrv\\CountLog\\"},
      {"0123", "Loginsrv\\Logsrv.ini", "DB", "WebLogDir", "D:\\Mir\\LoginSrv\\GameWFolder\\"},
      {"0123", "Loginsrv\\Logsrv.ini", "DB", "ChrLogDir", "D:\\Mir\\LoginSrv\\ChrLogDir\\"},
      {"0123", "Loginsrv\\Logsrv.ini", "DB", "IDLogDir", "D:\\Mir\\LoginSrv\\IDLogDir\\"},
      {"0123", "Logserver\\LogData.ini", "Setup", "BaseDir", "D:\\Mir\\LogServer\\BaseDir\\"},
      {"0123", "Mir200\\!Setup.txt", "Server", "AccessFileName", "D:\\Mir\\Mud2\\DB\\HeroDB.MDB"},
      {"2", "Mir200\\!Setup.txt", "Server", "SqliteFileName", "D:\\Mir\\Mud2\\DB\\HeroDB.DB"},
      {"2", "Mir200\\!Setup.txt", "Server", "ExcelFileName", "D:\\Mir\\Mud2\\DB\\"},
      {"2", "Mir200\\!Setup.txt", "Server", "UseAccessDB", "3"},  // the sample has HeroDB.DB only
      {"1", "Mir200\\!Setup.txt", "Server", "SqliteDBName", dbName},
      {"1", "Mir200\\!Setup.txt", "Server", "SqliteDBFile", dbName},
      {"0123", "Mir200\\!Setup.txt", "Share", "DivisionDir", "D:\\Mir\\DivisionDir\\Divisions\\"},
      {"0123", "Mir200\\!Setup.txt", "Share", "DivisionFile", "D:\\Mir\\DivisionDir\\DivisionList.txt"},
      {"0123", "Mir200\\!Setup.txt", "Share", "ApplyDivisionFile", "D:\\Mir\\DivisionDir\\ApplyDivisionList.txt"},
      {"0123", "Mir200\\!Setup.txt", "Share", "FeedDir", "D:\\Mir\\Envir\\FeedDir\\"},
  };
  const std::pair<const char*, std::string> share[] = {
      {"BaseDir", "D:\\Mir\\Mir200\\Share\\"},
      {"GuildDir", "D:\\Mir\\Mir200\\GuildBase\\Guilds\\"},
      {"GuildFile", "D:\\Mir\\Mir200\\GuildBase\\GuildList.txt"},
      {"ConLogDir", "D:\\Mir\\Mir200\\ConLog\\"},
      {"CastleDir", "D:\\Mir\\Mir200\\Castle\\"},
      {"EnvirDir", "D:\\Mir\\Mir200\\Envir\\"},
      {"MapDir", "D:\\Mir\\Mir200\\Map\\"},
      {"NoticeDir", "D:\\Mir\\Mir200\\Notice\\"},
      {"LogDir", "D:\\Mir\\Mir200\\Log\\"},
      {"PlugDir", ".\\Plug\\"},
      {"DivisionDir", "D:\\Mir\\DivisionDir\\Divisions\\"},
      {"DivisionFile", "D:\\Mir\\DivisionDir\\DivisionList.txt"},
      {"ApplyDivisionFile", "D:\\Mir\\DivisionDir\\ApplyDivisionList.txt"},
      {"FeedDir", "D:\\Mir\\Envir\\FeedDir\\"},
  };
  // Each key is expected as a delete followed by a rewrite, so the section is rebuilt in this
  // list's order; PlugDir stays relative because it is not under Mir200.
  for (const auto& [key, value] : share) {
    rows.push_back({"0123", "Mir200\\!Setup.txt", "Share", "-", key});  // the delete, spelled below
    rows.push_back({"0123", "Mir200\\!Setup.txt", "Share", key, value});
  }
  // Config.ini rows: family 1 gets the database path in both Sqlite items, and families 0, 2 and 3
  // get them blanked.
  const std::vector<ExpectedWrite> console = {
      {"0123", "Config.ini", "GameConf", "GameDirectory", "D:\\Mir\\"},
      {"0123", "Config.ini", "GameConf", "AccessFileName", "D:\\Mir\\Mud2\\DB\\HeroDB.MDB"},
      {"1", "Config.ini", "GameConf", "SqliteDBName", dbName},
      {"1", "Config.ini", "GameConf", "SqliteDBFile", dbName},
      {"023", "Config.ini", "GameConf", "SqliteDBName", ""},
      {"023", "Config.ini", "GameConf", "SqliteDBFile", ""},
  };
  rows.insert(rows.end(), console.begin(), console.end());
  return rows;
}

// ExpectedLines with the delete rows in the recorder's form.
std::vector<std::string> ExpectedVersionPathLines(int family) {
  // For a delete row ExpectedLines gives "-=" before the key name; the 10 characters of "[Share]
  // -=" become "[Share] -", the form the recorder writes.
  std::vector<std::string> lines = test::ExpectedLines(VersionPathRows(), family);
  for (std::string& line : lines)
    if (const auto at = line.find("[Share] -="); at != std::string::npos) line.replace(at, 10, "[Share] -");
  return lines;
}

class VersionPaths : public testing::TestWithParam<int> {};

TEST_P(VersionPaths, WritesEveryPathItemOfTheFamilyInOrder) {
  const int family = GetParam();
  test::SampleServer server(family);
  InstallationFiles files(server.root);
  // The recorder passes writes on to files and logs each in order; after Flush, Failed must name
  // no file.
  test::RecordingFiles recording(files);
  WriteVersionPaths(server.root, family, recording);
  files.Flush();
  EXPECT_EQ(recording.lines, ExpectedVersionPathLines(family));
  EXPECT_TRUE(files.Failed().empty());
}

INSTANTIATE_TEST_SUITE_P(Families, VersionPaths, testing::Values(kOldGom, kGee, kNewGom, k996Pc),
                         test::FamilyTestName);

TEST(VersionPaths, TheShareSectionKeepsItsKeyOrder) {
  test::SampleServer server(kOldGom);
  EnginePage page;
  page.当前选择目录 = server.root;
  test::ScriptedUi ui;
  SetVersionPaths(page, {}, ui);
  const std::string setup = server.Read("Mir200/!Setup.txt");
  // Taking everything from [Share] to the end of the file also shows that no other section follows
  // it.
  const std::string share = setup.substr(setup.find("[Share]"));
  EXPECT_EQ(share,
            "[Share]\r\n"
            "BaseDir=D:\\Mir\\Mir200\\Share\\\r\n"
            "GuildDir=D:\\Mir\\Mir200\\GuildBase\\Guilds\\\r\n"
            "GuildFile=D:\\Mir\\Mir200\\GuildBase\\GuildList.txt\r\n"
            "ConLogDir=D:\\Mir\\Mir200\\ConLog\\\r\n"
            "CastleDir=D:\\Mir\\Mir200\\Castle\\\r\n"
            "EnvirDir=D:\\Mir\\Mir200\\Envir\\\r\n"
            "MapDir=D:\\Mir\\Mir200\\Map\\\r\n"
            "NoticeDir=D:\\Mir\\Mir200\\Notice\\\r\n"
            "LogDir=D:\\Mir\\Mir200\\Log\\\r\n"
            "PlugDir=.\\Plug\\\r\n"
            "DivisionDir=D:\\Mir\\DivisionDir\\Divisions\\\r\n"
            "DivisionFile=D:\\Mir\\DivisionDir\\DivisionList.txt\r\n"
            "ApplyDivisionFile=D:\\Mir\\DivisionDir\\ApplyDivisionList.txt\r\n"
            "FeedDir=D:\\Mir\\Envir\\FeedDir\\\r\n");
  EXPECT_EQ(ui.notices, std::vector<std::string>{"一键设置路径完成：D:\\Mir\\"});
}

TEST(VersionPaths, UseAccessDbFollowsTheDatabaseFilesPresent) {
  const struct {
    std::vector<const char*> files;
    const char* value;
  } cases[] = {{{"HeroDB.MDB", "HeroDB.DB"}, "1"}, {{"HeroDB.DB"}, "3"}, {{}, "0"}};
  // Each case starts from a fresh sample with HeroDB.DB removed: both database files give 1,
  // HeroDB.DB alone 3, neither 0.
  for (const auto& c : cases) {
    test::SampleServer server(kNewGom);
    fs::remove(server.Host("Mud2/DB/HeroDB.DB"));
    for (const char* file : c.files) server.drive().Write(std::string("Mir/Mud2/DB/") + file, "");
    InstallationFiles files(server.root);
    WriteVersionPaths(server.root, kNewGom, files);
    files.Flush();
    EXPECT_EQ(ReadItem(server.Host("Mir200/!Setup.txt"), "Server", "UseAccessDB"), c.value);
  }
}

TEST(VersionPaths, AMissingDatabaseItemTakesTheDefaultName) {
  test::SampleServer server(kGee);
  server.drive().Write("Mir/DBServer/dbsrc.ini", "[Setup]\r\nSqliteDBFile=D:\\Else\\mud2\\db\\Hero.DB\r\n");
  InstallationFiles files(server.root);
  WriteVersionPaths(server.root, kGee, files);
  files.Flush();
  EXPECT_EQ(ReadItem(server.Host("Config.ini"), "GameConf", "SqliteDBName"), "D:\\Mir\\Mud2\\DB\\ApexM2.DB");
  EXPECT_EQ(ReadItem(server.Host("Config.ini"), "GameConf", "SqliteDBFile"), "D:\\Mir\\mud2\\db\\Hero.DB");
}

TEST(VersionPaths, WithoutAServerRootAsksForOne) {
  test::TempDrive drive;
  EnginePage page;
  test::ScriptedUi ui;
  // With no root chosen, the only result is a request to choose one, and the drive stays empty.
  SetVersionPaths(page, {}, ui);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"请选择版本目录"});
  EXPECT_TRUE(fs::is_empty(drive.path()));
}

// The writers spell the engine file two ways; both reach one file, even a new one.
TEST(VersionPaths, BothSpellingsOfTheEngineFileReachOneFile) {
  test::SampleServer server(kGee);
  // With !Setup.txt removed, both writers must create and share a single file.
  fs::remove(server.Host("Mir200/!Setup.txt"));
  EnginePage page;
  page.当前选择目录 = server.root;
  page.选择夹 = kGee;
  page.配置 = test::DistinctPage();
  test::ScriptedUi ui;
  SetVersionPaths(page, {}, ui);
  WriteConfiguration(page, {}, ui);
  int setupFiles = 0;
  // Matching on etup.txt counts either case of the first letter, so two differently spelled files
  // would give 2.
  for (const auto& entry : fs::directory_iterator(server.Host("Mir200")))
    setupFiles += entry.path().filename().string().find("etup.txt") != std::string::npos;
  EXPECT_EQ(setupFiles, 1);
  // GatePort comes from WriteConfiguration and FeedDir from SetVersionPaths, both found in the one
  // file.
  EXPECT_EQ(ReadItem(server.Host("Mir200/!Setup.txt"), "Server", "GatePort"), "5000");
  EXPECT_EQ(ReadItem(server.Host("Mir200/!Setup.txt"), "Share", "FeedDir"), "D:\\Mir\\Envir\\FeedDir\\");
}

}  // namespace
}  // namespace qx
