// Data cleaning: the steps of each family, the three primitives, the global variables.
#include "engine/data_cleaning.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/profile/profile_file.h"
#include "engine/cleaning_actions.h"
#include "engine/engine_family.h"
#include "server_folder.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Every folder a family empties, and the files the other steps touch, with a player file
// in each.
const char* const kEmptied[] = {
    "DBServer\\FDB",
    "LoginSrv\\IDDB",
    "Mir200\\M2Data",
    "Mir200\\Envir\\Market_Prices",
    "Mir200\\Envir\\Market_saved",
    "Mir200\\Envir\\Market_Upg",
    "Mir200\\Envir\\Nations",
    "Mir200\\Envir\\Npc_Data",
    "Mir200\\Envir\\MasterNo",
    "Mir200\\Log",
    "Mir200\\ConLog",
    "DBServer\\Log",
    "LogServer\\BaseDir",
    "Mir200\\GuildBase\\Guilds",
};

// Every kEmptied folder gets a top-level player file and a nested sub\deeper.txt, so a test can
// tell whether emptying also removes subfolders. The UserData files, the guild list, the siege
// list and GlobalVal.ini give the other kinds of step something to act on, each with non-empty
// contents or a non-zero value. MapInfo.txt is the control file that no step may touch.
void FillServer(const test::ServerFolder& server) {
  for (const char* folder : kEmptied) {
    server.Write(std::string(folder) + "\\player.txt", "data");
    server.Write(std::string(folder) + "\\sub\\deeper.txt", "data");
  }
  // UserData gets a .dat and a .db, which the data-file step deletes for families that list
  // UserData, and a .txt, which must survive that step.
  server.Write("Mir200\\Envir\\UserData\\a.dat", "x");
  server.Write("Mir200\\Envir\\UserData\\a.db", "x");
  server.Write("Mir200\\Envir\\UserData\\a.txt", "x");
  server.Write("Mir200\\GuildBase\\GuildList.txt", "行会一\r\n");
  server.Write("Mir200\\Castle\\0\\AttackSabukWall.txt", "行会一\r\n");
  server.Write("Mir200\\GlobalVal.ini", "[Setup]\r\nGlobalVal0=77\r\n");
  server.Write("Mir200\\Envir\\MapInfo.txt", "keep");
}

// Pairs a family constant with the exact paths CleanStepsOf should return for it; an empty list
// means the family has no cleaning table.
struct FamilyCase {
  int family;
  std::vector<std::string> steps;  // the table's rows that run, in order
};

class CleanSteps : public testing::TestWithParam<FamilyCase> {};

// Only each step's path is compared here; the step's action is checked indirectly by the CleanData
// test, which picks out the kEmptyFolder rows.
TEST_P(CleanSteps, FollowTheTableInOrder) {
  std::vector<std::string> steps;
  for (const CleanStep& step : CleanStepsOf(GetParam().family)) steps.emplace_back(step.path);
  EXPECT_EQ(steps, GetParam().steps);
}

// The old and new GOM tables are identical and list UserData and ConLog, while GEE lists M2Data,
// Nations, Npc_Data and MasterNo instead. k996Pc and the out-of-range values -1 and 7 all yield no
// steps. Test names use the case index because a family value of -1 cannot form a valid test name.
INSTANTIATE_TEST_SUITE_P(
    Families, CleanSteps,
    testing::Values(FamilyCase{kOldGom,
                               {"DBServer\\FDB\\", "LoginSrv\\IDDB\\", "Mir200\\Envir\\UserData\\",
                                "Mir200\\Envir\\Market_Prices\\", "Mir200\\Envir\\Market_saved\\",
                                "Mir200\\Envir\\Market_Upg\\", "Mir200\\Log\\", "Mir200\\ConLog\\", "DBServer\\Log\\",
                                "LogServer\\BaseDir\\", "Mir200\\GuildBase\\Guilds\\",
                                "Mir200\\GuildBase\\GuildList.txt", "Mir200\\Castle\\", "Mir200\\GlobalVal.ini"}},
                    FamilyCase{
                        kGee,
                        {"DBServer\\FDB\\", "LoginSrv\\IDDB\\", "Mir200\\M2Data\\", "Mir200\\Envir\\Market_Prices\\",
                         "Mir200\\Envir\\Market_saved\\", "Mir200\\Envir\\Market_Upg\\", "Mir200\\Envir\\Nations\\",
                         "Mir200\\Envir\\Npc_Data\\", "Mir200\\Envir\\MasterNo\\", "Mir200\\Log\\", "DBServer\\Log\\",
                         "LogServer\\BaseDir\\", "Mir200\\GuildBase\\Guilds\\", "Mir200\\GuildBase\\GuildList.txt",
                         "Mir200\\Castle\\", "Mir200\\GlobalVal.ini"}},
                    FamilyCase{kNewGom,
                               {"DBServer\\FDB\\", "LoginSrv\\IDDB\\", "Mir200\\Envir\\UserData\\",
                                "Mir200\\Envir\\Market_Prices\\", "Mir200\\Envir\\Market_saved\\",
                                "Mir200\\Envir\\Market_Upg\\", "Mir200\\Log\\", "Mir200\\ConLog\\", "DBServer\\Log\\",
                                "LogServer\\BaseDir\\", "Mir200\\GuildBase\\Guilds\\",
                                "Mir200\\GuildBase\\GuildList.txt", "Mir200\\Castle\\", "Mir200\\GlobalVal.ini"}},
                    FamilyCase{k996Pc, {}}, FamilyCase{-1, {}}, FamilyCase{7, {}}),
    [](const auto& info) { return "Family" + std::to_string(info.index); });

TEST(CleanData, EmptiesTheFamilysFoldersAndLeavesTheOthers) {
  for (const int family : {kOldGom, kGee, kNewGom}) {
    test::ServerFolder server;
    FillServer(server);
    test::ScriptedUi ui;
    ui.yesNoAnswers.push_back(true);
    EXPECT_TRUE(CleanData(server.root, family, ui));
    EXPECT_EQ(ui.questions, std::vector<std::string>{"清理数据: 是否清理【D:\\Mir\\】数据"});
    EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
    std::set<std::string> emptied;
    for (const CleanStep& step : CleanStepsOf(family))
      if (step.action == CleanAction::kEmptyFolder) emptied.insert(std::string(step.path));
    for (const char* folder : kEmptied) {
      const std::string path = std::string(folder) + "\\";
      const bool gone = emptied.count(path) == 1;
      EXPECT_TRUE(server.Exists(path)) << family << " " << folder;
      EXPECT_EQ(server.Exists(path + "player.txt"), !gone) << family << " " << folder;
      EXPECT_EQ(server.Exists(path + "sub"), !gone) << family << " " << folder;
    }
    // GEE's table has no UserData row, so its .dat and .db survive; for both GOM families they are
    // deleted, and the .txt stays in every case.
    const bool dataFiles = family != kGee;
    EXPECT_EQ(server.Exists("Mir200\\Envir\\UserData\\a.dat"), !dataFiles);
    EXPECT_EQ(server.Exists("Mir200\\Envir\\UserData\\a.db"), !dataFiles);
    EXPECT_TRUE(server.Exists("Mir200\\Envir\\UserData\\a.txt"));
    // ReadBytes compares the raw contents, so a truncated file must be zero bytes long rather than
    // holding just a line break.
    EXPECT_EQ(server.ReadBytes("Mir200\\GuildBase\\GuildList.txt"), "");
    EXPECT_EQ(server.ReadBytes("Mir200\\Castle\\0\\AttackSabukWall.txt"), "");
    // GlobalVal0 was 77 in FillServer, so reading "0" shows that the reset rewrote an existing
    // key.
    EXPECT_EQ(ReadItem(server.Host("Mir200/GlobalVal.ini"), "Setup", "GlobalVal0"), "0");
    EXPECT_EQ(server.Read("Mir200\\Envir\\MapInfo.txt"), "keep");
  }
}

// Answering no makes CleanData return false before any step runs. The full snapshot comparison
// catches any change, even to files outside the table, and the question is still asked exactly
// once.
TEST(CleanData, NoLeavesEveryFileUntouchedAndShowsNothing) {
  test::ServerFolder server;
  FillServer(server);
  const auto before = server.Snapshot();
  test::ScriptedUi ui;
  ui.yesNoAnswers.push_back(false);
  EXPECT_FALSE(CleanData(server.root, kGee, ui));
  EXPECT_EQ(server.Snapshot(), before);
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_EQ(ui.questions.size(), 1u);
}

// An empty server root returns false before the question, so the scripted answer queue is never
// consumed.
TEST(CleanData, WithoutAServerRootNothingIsAsked) {
  test::ScriptedUi ui;
  EXPECT_FALSE(CleanData("", kGee, ui));
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_TRUE(ui.notices.empty());
}

// With no cleaning steps, a yes still returns true and shows "完成" while leaving every file as it
// was.
TEST(CleanData, Family996PcOnlySaysDone) {
  test::ServerFolder server;
  FillServer(server);
  const auto before = server.Snapshot();
  test::ScriptedUi ui;
  ui.yesNoAnswers.push_back(true);
  EXPECT_TRUE(CleanData(server.root, k996Pc, ui));
  EXPECT_EQ(server.Snapshot(), before);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
}

// Only M2Server.exe exists, so no folder on the table exists; the steps must skip missing folders
// rather than create them. The return value is not checked here, only that nothing was made and
// that "完成" is still shown.
TEST(CleanData, MissingFoldersAreNotCreated) {
  test::ServerFolder server;
  server.Write("Mir200\\M2Server.exe", "");
  test::ScriptedUi ui;
  ui.yesNoAnswers.push_back(true);
  CleanData(server.root, kGee, ui);
  EXPECT_FALSE(server.Exists("DBServer"));
  EXPECT_FALSE(server.Exists("Mir200\\Envir"));
  EXPECT_FALSE(server.Exists("Mir200\\GuildBase"));  // the truncation's folder is not made either
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
}

// Three read-only files make CleanData return false while every other step still runs. The notice
// lists the full server paths joined by "、" in table order, so UserData's a.dat comes before
// GuildList.txt, which comes before GlobalVal.ini.
TEST(CleanData, ReadOnlyFilesStayAndAreNamed) {
  test::ServerFolder server;
  FillServer(server);
  server.MakeReadOnly("Mir200\\GlobalVal.ini");
  server.MakeReadOnly("Mir200\\GuildBase\\GuildList.txt");
  server.MakeReadOnly("Mir200\\Envir\\UserData\\a.dat");
  test::ScriptedUi ui;
  ui.yesNoAnswers.push_back(true);
  EXPECT_FALSE(CleanData(server.root, kNewGom, ui));
  EXPECT_EQ(server.Read("Mir200\\GlobalVal.ini"), "[Setup]\r\nGlobalVal0=77\r\n");
  EXPECT_EQ(server.Read("Mir200\\GuildBase\\GuildList.txt"), "行会一\r\n");
  EXPECT_FALSE(server.Exists("DBServer\\FDB\\player.txt"));  // the other steps ran
  EXPECT_EQ(ui.notices, std::vector<std::string>{"以下文件无法清理：D:\\Mir\\Mir200\\Envir\\UserData\\a.dat、"
                                                 "D:\\Mir\\Mir200\\GuildBase\\GuildList.txt、"
                                                 "D:\\Mir\\Mir200\\GlobalVal.ini"});
}

// Operators share folders and files between servers through links: cleaning one server
// never empties, truncates or deletes what a link leads to, and names what it left.
TEST(CleanData, NothingIsCleanedThroughALink) {
  // Four kinds of link are set up: a folder link replacing all of LoginSrv, file links in place of
  // GuildList.txt and GlobalVal.ini, a file link to a siege list inside a new castle folder, and a
  // folder link inside the emptied Guilds folder. Every target outside the server must keep its
  // contents.
  test::ServerFolder server;
  FillServer(server);
  test::TempDir outside;
  outside.Write("IDDB/Id.dat", "accounts");
  outside.Write("GuildList.txt", "shared guilds");
  outside.Write("GlobalVal.ini", "[Setup]\r\nGlobalVal0=5\r\n");
  outside.Write("AttackSabukWall.txt", "shared siege");
  outside.Write("Guilds/g.txt", "guild");
  fs::remove_all(server.Host("LoginSrv"));
  fs::create_directory_symlink(outside.path(), server.Host("LoginSrv"));
  fs::remove(server.Host("Mir200/GuildBase/GuildList.txt"));
  fs::create_symlink(outside / "GuildList.txt", server.Host("Mir200/GuildBase/GuildList.txt"));
  fs::remove(server.Host("Mir200/GlobalVal.ini"));
  fs::create_symlink(outside / "GlobalVal.ini", server.Host("Mir200/GlobalVal.ini"));
  server.MakeFolder("Mir200\\Castle\\c1");
  fs::create_symlink(outside / "AttackSabukWall.txt", server.Host("Mir200/Castle/c1/AttackSabukWall.txt"));
  fs::create_directory_symlink(outside / "Guilds", server.Host("Mir200/GuildBase/Guilds/linked"));
  test::ScriptedUi ui;
  ui.yesNoAnswers.push_back(true);
  EXPECT_FALSE(CleanData(server.root, kOldGom, ui));
  EXPECT_EQ(outside.Read("IDDB/Id.dat"), "accounts");
  EXPECT_EQ(outside.Read("GuildList.txt"), "shared guilds");
  EXPECT_EQ(outside.Read("GlobalVal.ini"), "[Setup]\r\nGlobalVal0=5\r\n");
  EXPECT_EQ(outside.Read("AttackSabukWall.txt"), "shared siege");
  EXPECT_EQ(outside.Read("Guilds/g.txt"), "guild");
  EXPECT_TRUE(fs::is_symlink(server.Host("LoginSrv")));
  EXPECT_TRUE(fs::is_symlink(server.Host("Mir200/GlobalVal.ini")));
  // A link that sits inside a folder being emptied is removed as an entry, while what it points to
  // stays; links reached as a step's own target are kept and reported instead.
  EXPECT_FALSE(fs::exists(server.Host("Mir200/GuildBase/Guilds/linked")));    // the link itself went
  EXPECT_EQ(server.ReadBytes("Mir200\\Castle\\0\\AttackSabukWall.txt"), "");  // the plain one was emptied
  // The refused IDDB folder is named with its trailing separator. The notice follows table order,
  // and the castle entry names the specific linked file found during the castle walk.
  EXPECT_EQ(ui.notices, std::vector<std::string>{"以下文件无法清理：D:\\Mir\\LoginSrv\\IDDB\\、"
                                                 "D:\\Mir\\Mir200\\GuildBase\\GuildList.txt、"
                                                 "D:\\Mir\\Mir200\\Castle\\c1\\AttackSabukWall.txt、"
                                                 "D:\\Mir\\Mir200\\GlobalVal.ini"});
}

// Existing keys are rewritten in place with the value 0 and unrelated keys such as Other are kept.
// Missing keys are appended as GlobalValN then GlobalStrValN for N from 0 to 499. For N = 3 only
// GlobalStrVal3 is appended, because GlobalVal3 already existed.
TEST(GlobalValues, OldGomResetsFiveHundredPairsInterleaved) {
  test::ServerFolder server;
  server.Write("Mir200\\GlobalVal.ini", "[Setup]\r\nGlobalVal3=9\r\nOther=1\r\n");
  EXPECT_EQ(GlobalValueCount(kOldGom), 500);
  ASSERT_TRUE(ResetGlobalValues(server.root + "Mir200\\GlobalVal.ini", GlobalValueCount(kOldGom)));
  std::string expected = "[Setup]\r\nGlobalVal3=0\r\nOther=1\r\n";
  for (int n = 0; n < 500; ++n) {
    if (n != 3) expected += "GlobalVal" + std::to_string(n) + "=0\r\n";
    expected += "GlobalStrVal" + std::to_string(n) + "=\r\n";
  }
  EXPECT_EQ(server.Read("Mir200\\GlobalVal.ini"), expected);
}

// Each pair adds two "=" signs, so 500 pairs give 1000 and 1000 pairs give 2000. The file starts
// empty, so every "=" comes from the reset. The last pair index is keys / 2 - 1, for example 2000
// / 2 - 1 = 999.
TEST(GlobalValues, KeyCountsPerFamily) {
  const std::pair<int, int> cases[] = {{kOldGom, 1000}, {kGee, 2000}, {kNewGom, 2000}};
  for (const auto& [family, keys] : cases) {
    test::ServerFolder server;
    server.Write("Mir200\\GlobalVal.ini", "");
    ResetGlobalValues(server.root + "Mir200\\GlobalVal.ini", GlobalValueCount(family));
    const std::string text = server.Read("Mir200\\GlobalVal.ini");
    EXPECT_EQ(std::count(text.begin(), text.end(), '='), keys) << family;
    const int last = keys / 2 - 1;
    EXPECT_TRUE(
        text.ends_with("GlobalVal" + std::to_string(last) + "=0\r\nGlobalStrVal" + std::to_string(last) + "=\r\n"));
  }
  EXPECT_EQ(GlobalValueCount(k996Pc), 0);
}

// A drive letter, a colon and a separator (in either case and with either slash) are accepted, as
// is a path starting with "/". Relative paths, a leading backslash, a digit as the drive, a colon
// with no separator after it, a colon past the second character and the empty string are rejected.
TEST(CleaningPrimitives, OnlyWellFormedAbsoluteFoldersAreEmptied) {
  const std::pair<const char*, bool> cases[] = {
      {"D:\\Mir\\", true},        {"d:/Mir/", true},       {"/srv/mir/", true},
      {"DBServer\\FDB\\", false}, {"\\DBServer\\", false}, {"1:\\x\\", false},
      {"D:x\\", false},           {"a\\b:\\c\\", false},   {"", false},
  };
  for (const auto& [folder, cleanable] : cases) EXPECT_EQ(IsCleanableFolder(folder), cleanable) << folder;
}

// The read-only file and the subfolder are both gone, and the folder itself exists again and is
// empty.
TEST(CleaningPrimitives, EmptyFolderRemovesEverythingAndRecreatesIt) {
  test::ServerFolder server;
  server.Write("DBServer\\FDB\\Mir.DB", "x");
  server.Write("DBServer\\FDB\\sub\\x.txt", "x");
  server.MakeReadOnly("DBServer\\FDB\\Mir.DB");
  EmptyFolder(server.root + "DBServer\\FDB");  // the trailing "\" is added
  EXPECT_TRUE(fs::is_directory(server.Host("DBServer/FDB")));
  EXPECT_TRUE(fs::is_empty(server.Host("DBServer/FDB")));
}

// Four levels times six names are created, and the patterns match the whole name
// case-insensitively. That gives 3 deletions per level (p.dat, p.db and P.DAT), so 3 × 4 = 12 is
// the returned count. p.dat.bak and the extensionless db do not match.
TEST(CleaningPrimitives, DataFilesGoInEveryNestedFolderOtherFilesStay) {
  test::ServerFolder server;
  for (const char* folder : {"", "A\\", "A\\B\\", "A\\B\\C\\"})
    for (const char* name : {"p.dat", "p.db", "p.txt", "P.DAT", "p.dat.bak", "db"})
      server.Write(std::string("Mir200\\Envir\\UserData\\") + folder + name, "x");
  EXPECT_EQ(DeleteMatchingFiles(server.root + "Mir200\\Envir\\UserData\\", "*.dat|*.db"), 12);
  for (const char* folder : {"", "A\\", "A\\B\\", "A\\B\\C\\"}) {
    const std::string base = std::string("Mir200\\Envir\\UserData\\") + folder;
    EXPECT_FALSE(server.Exists(base + "p.dat"));
    EXPECT_FALSE(server.Exists(base + "p.db"));
    EXPECT_FALSE(server.Exists(base + "P.DAT"));
    EXPECT_TRUE(server.Exists(base + "p.txt"));
    EXPECT_TRUE(server.Exists(base + "p.dat.bak"));
    EXPECT_TRUE(server.Exists(base + "db"));
  }
}

// The read-only file is left in place and is not counted, so only free.dat makes up the returned
// 1.
TEST(CleaningPrimitives, ReadOnlyPlayerFilesStayAsTheSystemsDeletionLeavesThem) {
  test::ServerFolder server;
  server.Write("Mir200\\Envir\\UserData\\locked.dat", "x");
  server.Write("Mir200\\Envir\\UserData\\free.dat", "x");
  server.MakeReadOnly("Mir200\\Envir\\UserData\\locked.dat");
  EXPECT_EQ(DeleteMatchingFiles(server.root + "Mir200\\Envir\\UserData\\", "*.dat|*.db"), 1);
  EXPECT_TRUE(server.Exists("Mir200\\Envir\\UserData\\locked.dat"));
  EXPECT_FALSE(server.Exists("Mir200\\Envir\\UserData\\free.dat"));
}

// The directory link inside UserData is not descended into, so the .dat in the folder it points to
// survives.
TEST(CleaningPrimitives, LinksToOtherFoldersAreNotFollowed) {
  test::ServerFolder server;
  server.Write("Elsewhere\\keep.dat", "x");
  server.MakeFolder("Mir200\\Envir\\UserData");
  fs::create_directory_symlink(server.Host("Elsewhere"), server.Host("Mir200/Envir/UserData/link"));
  DeleteMatchingFiles(server.root + "Mir200\\Envir\\UserData\\", "*.dat|*.db");
  EXPECT_TRUE(server.Exists("Elsewhere\\keep.dat"));
}

// Matching on the file name ignores case and reaches any depth below Castle, while other files in
// the same folders keep their contents.
TEST(CleaningPrimitives, SiegeListsAreTruncatedInEveryCastle) {
  test::ServerFolder server;
  server.Write("Mir200\\Castle\\0\\AttackSabukWall.txt", "a");
  server.Write("Mir200\\Castle\\1\\attacksabukwall.TXT", "b");
  server.Write("Mir200\\Castle\\1\\Deep\\AttackSabukWall.txt", "c");
  server.Write("Mir200\\Castle\\1\\Setup.txt", "keep");
  TruncateFilesNamed(server.root + "Mir200\\Castle\\", "AttackSabukWall.txt");
  EXPECT_EQ(server.ReadBytes("Mir200\\Castle\\0\\AttackSabukWall.txt"), "");
  EXPECT_EQ(server.ReadBytes("Mir200\\Castle\\1\\attacksabukwall.TXT"), "");
  EXPECT_EQ(server.ReadBytes("Mir200\\Castle\\1\\Deep\\AttackSabukWall.txt"), "");
  EXPECT_EQ(server.ReadBytes("Mir200\\Castle\\1\\Setup.txt"), "keep");
}

// A missing file is created empty when its folder exists; when the folder is missing, the call
// leaves it missing rather than creating it.
TEST(CleaningPrimitives, TruncateCreatesAMissingFileButNoFolder) {
  test::ServerFolder server;
  server.MakeFolder("Mir200\\GuildBase");
  TruncateFile(server.root + "Mir200\\GuildBase\\GuildList.txt");
  EXPECT_TRUE(server.Exists("Mir200\\GuildBase\\GuildList.txt"));
  TruncateFile(server.root + "Mir200\\Nowhere\\GuildList.txt");
  EXPECT_FALSE(server.Exists("Mir200\\Nowhere"));
}

// 100 folders of 1000 files each, alternating .db and .dat, make 100,000 data files. They are
// created with raw open and close to keep setup fast. After the old GOM clean, only keep.txt may
// remain as a regular file, and the emptied subfolders are not counted because they are not
// regular files.
TEST(CleanData, OneHundredThousandPlayerFiles) {
  test::ServerFolder server;
  server.Write("Mir200\\Envir\\UserData\\keep.txt", "x");
  const std::string base = server.Host("Mir200/Envir/UserData/");
  for (int folder = 0; folder < 100; ++folder) {
    const std::string dir = base + std::to_string(folder);
    fs::create_directory(dir);
    for (int file = 0; file < 1000; ++file) {
      const std::string path = dir + "/" + std::to_string(file) + (file % 2 ? ".dat" : ".db");
      ::close(::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    }
  }
  test::ScriptedUi ui;
  ui.yesNoAnswers.push_back(true);
  EXPECT_TRUE(CleanData(server.root, kOldGom, ui));
  std::size_t left = 0;
  for (const auto& entry : fs::recursive_directory_iterator(base)) left += entry.is_regular_file();
  EXPECT_EQ(left, 1u);
  EXPECT_TRUE(server.Exists("Mir200\\Envir\\UserData\\keep.txt"));
}

}  // namespace
}  // namespace qx
