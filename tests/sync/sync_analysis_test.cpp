/*
 * Tests how a dropped path is analysed into an installation root, a relative path, a version name
 * and a prefix. It also tests how ListSyncRows turns the top-level installations on drive D: into
 * rows. SyncDrive maps D: to a temporary folder, while MemoryDrive does the same in memory for the
 * 5000-folder case. A row is ticked when its version name contains the source's prefix. Each row
 * also records whether its copy matches the source in content and in time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/platform/stop_token.h"
#include "sync/sync_rows.h"
#include "sync/sync_run.h"
#include "sync/sync_source.h"
#include "sync_fixture.h"

namespace qx {
namespace {

struct PrefixCase {
  const char* label;
  const char* name;
  const char* prefix;
};

class NamePrefixTest : public ::testing::TestWithParam<PrefixCase> {};

// The cases show the rule. A digit within the first four characters ends the prefix and is kept
// (传奇1区 gives 传奇1). Otherwise the first four characters are taken (传奇世界9 gives 传奇世界). A name
// shorter than four characters with no digit gives an empty prefix (abc). Characters are counted,
// not bytes.
TEST_P(NamePrefixTest, CountsCharactersUpToTheFirstDigitOrFour) {
  EXPECT_EQ(NamePrefix(GetParam().name), GetParam().prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamePrefixTest,
    ::testing::Values(PrefixCase{"TwoChineseAndDigit", "传奇1区", "传奇1"},
                      PrefixCase{"SixChinese", "热血传奇世界", "热血传奇"}, PrefixCase{"LetterAndDigit", "a1", "a1"},
                      PrefixCase{"ThreeLettersAreEmpty", "abc", ""}, PrefixCase{"FourLetters", "abcd", "abcd"},
                      PrefixCase{"DigitAfterFourCharacters", "传奇世界9", "传奇世界"}, PrefixCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

class SyncAnalysisTest : public ::testing::Test {
 protected:
  test::SyncDrive drive;
};

TEST_F(SyncAnalysisTest, AFileTwoFoldersDownFindsItsInstallationAndTicksRowsByPrefix) {
  drive.Installation("A", "传奇1区");
  drive.Installation("B", "传奇2区");
  drive.Installation("C", "老传奇1");
  drive.Write("Plain/readme.txt", "no installation");
  drive.File("A/Mir200/Envir/MonGen.txt", "mon", 5);
  drive.File("B/Mir200/Envir/MonGen.txt", "mon", 5);
  drive.File("C/Mir200/Envir/MonGen.txt", "mon", 9);

  // The file sits two folders below A. The root keeps its trailing backslash, while a row's folder
  // is written without one.
  const SyncSource source = AnalyseSource("D:\\A\\Mir200\\Envir\\MonGen.txt");
  EXPECT_EQ(source.root, "D:\\A\\");
  EXPECT_EQ(source.relative, "Mir200\\Envir\\MonGen.txt");
  EXPECT_EQ(source.versionName, "传奇1区");
  EXPECT_EQ(source.prefix, "传奇1");

  const std::vector<SyncRow> rows = ListSyncRows(source);
  ASSERT_EQ(rows.size(), 3u);  // Plain has no Config.ini
  EXPECT_EQ(rows[0].folder, "D:\\A");
  EXPECT_EQ(rows[0].path, "D:\\A\\Mir200\\Envir\\MonGen.txt");
  EXPECT_TRUE(rows[0].ticked);
  EXPECT_FALSE(rows[1].ticked);  // 传奇2区
  // The match is a substring test, not a leading one: 老传奇1 is ticked because it contains 传奇1.
  EXPECT_TRUE(rows[2].ticked);   // 老传奇1 contains 传奇1
  // B's copy has the same bytes and the same time (5). C's copy has the same bytes but a different
  // time (9).
  EXPECT_TRUE(rows[1].sameContent && rows[1].sameTime);
  EXPECT_TRUE(rows[2].sameContent);
  EXPECT_FALSE(rows[2].sameTime);
}

TEST_F(SyncAnalysisTest, ADroppedInstallationIsAnalysedFromItsParent) {
  drive.Installation("Outer", "外层");
  drive.Installation("Outer/Inner", "内层");
  // Inner is itself an installation and the path ends in a backslash, yet the analysis starts from
  // its parent. So Outer becomes the root and Inner the relative part.
  const SyncSource source = AnalyseSource("D:\\Outer\\Inner\\");
  EXPECT_EQ(source.root, "D:\\Outer\\");
  EXPECT_EQ(source.relative, "Inner");
  EXPECT_EQ(source.versionName, "外层");
}

TEST_F(SyncAnalysisTest, NoInstallationInTenFoldersIsAnErrorThatListsAndCopiesNothing) {
  drive.Installation("Deep", "深层");
  std::string folder = "Deep";
  // Levels L0 to L9 put the file ten folders below Deep, so the search never reaches Deep's
  // Config.ini.
  for (int level = 0; level < 10; ++level) folder += "/L" + std::to_string(level);
  drive.Write(folder + "/x.txt", "x");
  drive.Installation("Other", "其他");

  std::string path = "D:\\" + folder + "\\x.txt";
  std::replace(path.begin(), path.end(), '/', '\\');
  const SyncSource source = AnalyseSource(path);
  EXPECT_EQ(source.versionName, "错误");
  EXPECT_FALSE(source.HasInstallation());
  EXPECT_TRUE(ListSyncRows(source).empty());

  // A hand-made row that still targets Other shows that RunSync refuses a source without an
  // installation. Other keeps only its Config.ini, the single entry the distance counts.
  SyncRow row{true, "其他", "", false, false, "D:\\Other"};
  StopToken stop;
  const SyncReport report = RunSync(source, {row}, SyncMode::kForce, stop, [](const SyncProgress&) {});
  EXPECT_TRUE(report.copied.empty());
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(drive / "Other"), {}), 1);
}

TEST_F(SyncAnalysisTest, InstallationsAreListedInNaturalOrderOnlyAtTheTopLevel) {
  // Srv/服3 is nested, so it must not be listed. 服10 must sort after 服2 by its number, not by its
  // text.
  for (const char* folder : {"服10", "服2", "服1", "Srv/服3"}) drive.Installation(folder, folder);
  drive.Write("服1/a.txt", "a");
  std::vector<std::string> folders;
  for (const SyncRow& row : ListSyncRows(AnalyseSource("D:\\服1\\a.txt"))) folders.push_back(row.folder);
  EXPECT_EQ(folders, (std::vector<std::string>{"D:\\服1", "D:\\服2", "D:\\服10"}));
}

TEST_F(SyncAnalysisTest, FiveThousandTopLevelFoldersAreListedInOrder) {
  test::MemoryDrive memory;
  for (int i = 0; i < 5000; ++i) {
    const std::string folder = memory / ("S" + std::to_string(i));
    std::filesystem::create_directory(folder);
    // Only every 500th folder and S7 get a Config.ini, which makes 11 installations among 5000
    // folders. S7 sorts between S0 and S500.
    if (i % 500 == 0 || i == 7) std::ofstream(folder + "/Config.ini") << "[GameConf]\r\nGameName=S" << i << "\r\n";
  }
  std::ofstream(memory / "S7/a.txt") << "a";
  const std::vector<SyncRow> rows = ListSyncRows(AnalyseSource("D:\\S7\\a.txt"));
  std::vector<std::string> folders;
  for (const SyncRow& row : rows) folders.push_back(row.folder);
  EXPECT_EQ(folders, (std::vector<std::string>{"D:\\S0", "D:\\S7", "D:\\S500", "D:\\S1000", "D:\\S1500", "D:\\S2000",
                                               "D:\\S2500", "D:\\S3000", "D:\\S3500", "D:\\S4000", "D:\\S4500"}));
  // S7 is second in order and holds the source file, so its row's path points at a.txt.
  EXPECT_EQ(rows[1].path, "D:\\S7\\a.txt");
}

}  // namespace
}  // namespace qx
