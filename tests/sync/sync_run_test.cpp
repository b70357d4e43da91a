/*
 * Tests RunSync, which copies a source file or folder from its installation into the matching
 * place in each row's installation. Compare mode writes only into folders that already exist in
 * the copy, and only files whose bytes differ. Force mode creates missing folders and files. The
 * fixture makes A the source and gives B a partial copy that differs in size, bytes or time alone;
 * C has no Mir200. Run analyses a path, lists the rows and records every progress report. Other
 * tests cover letter case, links, read-only targets, a vanished source and stops.
 */
#include "sync/sync_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "common/digest/md5.h"
#include "common/platform/stop_token.h"
#include "sync/sync_rows.h"
#include "sync/sync_source.h"
#include "sync_fixture.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Installation A holds the source folder Mir200\Envir; B has a partial copy, C none.
class SyncRunTest : public ::testing::Test {
 protected:
  SyncRunTest() {
    drive.Installation("A", "传奇1区");
    drive.Installation("B", "传奇1B");
    drive.Installation("C", "传奇1C");
    // same.txt differs from B's copy only in time (1 against 100). size.txt differs in length.
    // bytes.txt differs in its last byte at equal size and time.
    drive.File("A/Mir200/Envir/same.txt", "same", 1);
    drive.File("A/Mir200/Envir/size.txt", "longer text", 2);
    drive.File("A/Mir200/Envir/bytes.txt", "abcd", 3);
    drive.File("A/Mir200/Envir/new.txt", "new", 4);
    drive.File("A/Mir200/Envir/Sub/deep.txt", "deep", 5);
    drive.File("A/Mir200/Envir/OnlySource/lone.txt", "lone", 6);
    drive.File("A/Mir200/Envir/.git/HEAD", "ref", 7);
    drive.File("B/Mir200/Envir/same.txt", "same", 100);
    drive.File("B/Mir200/Envir/size.txt", "short", 2);
    drive.File("B/Mir200/Envir/bytes.txt", "abcX", 3);
    // B spells the folder "sub" where A has "Sub". The sync has to find B's existing folder
    // despite the letter case instead of creating a second one.
    fs::create_directories(drive / "B/Mir200/Envir/sub");  // another letter case: the same folder
  }

  SyncReport Run(const std::string& path, SyncMode mode) {
    const SyncSource source = AnalyseSource(path);
    StopToken stop;
    // The lambda captures this, so each progress report is appended to progress. Calling Run twice
    // adds to the same vector.
    return RunSync(source, ListSyncRows(source), mode, stop, [this](const SyncProgress& p) { progress.push_back(p); });
  }

  static bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }

  test::SyncDrive drive;
  std::vector<SyncProgress> progress;
};

TEST_F(SyncRunTest, CompareCopiesWhatDiffersIntoExistingCopiesOnly) {
  const auto sameBefore = fs::last_write_time(drive / "B/Mir200/Envir/same.txt");
  const SyncReport report = Run("D:\\A\\Mir200\\Envir", SyncMode::kCompare);

  EXPECT_FALSE(report.Failed());
  EXPECT_EQ(drive.Read("B/Mir200/Envir/size.txt"), "longer text");
  EXPECT_EQ(drive.Read("B/Mir200/Envir/bytes.txt"), "abcd");
  EXPECT_EQ(drive.Read("B/Mir200/Envir/new.txt"), "new");
  EXPECT_EQ(drive.Read("B/Mir200/Envir/sub/deep.txt"), "deep");
  // same.txt differs only in time, yet it is not rewritten: compare mode decides by content.
  EXPECT_EQ(fs::last_write_time(drive / "B/Mir200/Envir/same.txt"), sameBefore);  // identical: untouched
  // Compare mode copies new.txt into B's existing Envir, but it never creates a folder that B
  // lacks.
  EXPECT_FALSE(drive.Exists("B/Mir200/Envir/OnlySource"));                        // sub-folder T lacks: skipped
  EXPECT_FALSE(drive.Exists("C/Mir200"));                                         // no copy: untouched
  EXPECT_FALSE(Has(report.copied, "D:\\A\\Mir200\\Envir\\same.txt"));             // the source row itself
  // Four files reach B: size.txt, bytes.txt, new.txt and sub/deep.txt. C has no Mir200, and A is
  // the source.
  EXPECT_EQ(report.copied.size(), 4u);
  ASSERT_FALSE(progress.empty());
  // The last progress report carries the same byte total as the finished report.
  EXPECT_EQ(progress.back().bytes, report.bytes);

  // The copies keep the source's time: the rows compare equal afterwards.
  const std::vector<SyncRow> rows = ListSyncRows(AnalyseSource("D:\\A\\Mir200\\Envir\\bytes.txt"));
  // Row 1 is B, which follows A in natural order.
  EXPECT_TRUE(rows[1].sameContent && rows[1].sameTime);
}

// Files of one size are compared byte by byte in every copy: a difference in the first or
// the last byte is copied, an equal file is left alone, and two files of one MD5 digest
// (a known collision pair) are still told apart.
TEST_F(SyncRunTest, CompareCopiesFilesOfOneSizeThatDifferInAnyByte) {
  // Reads two hex digits per byte; a trailing odd digit is ignored.
  const auto hex = [](std::string_view digits) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
      bytes += static_cast<char>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16));
    return bytes;
  };
  const std::string collision = hex(
      "d131dd02c5e6eec4693d9a0698aff95c2fcab58712467eab4004583eb8fb7f8955ad340609f4b30283e488832571415a085125e8f7cdc99f"
      "d91dbdf280373c5bd8823e3156348f5bae6dacd436c919c6dd53e2b487da03fd02396306d248cda0e99f33420f577ee8ce54b67080a80d1e"
      "c69821bcb6a8839396f9652b6ff72a70");
  const std::string collidingTwin = hex(
      "d131dd02c5e6eec4693d9a0698aff95c2fcab50712467eab4004583eb8fb7f8955ad340609f4b30283e4888325f1415a085125e8f7cdc99f"
      "d91dbd7280373c5bd8823e3156348f5bae6dacd436c919c6dd53e23487da03fd02396306d248cda0e99f33420f577ee8ce54b67080280d1e"
      "c69821bcb6a8839396f965ab6ff72a70");
  // Guards the premise that the pair shares one MD5 digest. The copy must still be found
  // different, which shows the comparison does not rest on digests.
  ASSERT_EQ(Md5OfBytes(collision), Md5OfBytes(collidingTwin));
  // At 300000 bytes, a difference in the first byte and one in the last lie far apart in the file.
  const std::string big(300000, 'q');
  struct Case {
    std::string name, source, copy;
    bool copied;
  };
  const std::vector<Case> cases = {
      {"last.txt", "abcdef", "abcdeX", true},
      {"first.txt", "abcdef", "Xbcdef", true},
      {"equal.txt", "abcdef", "abcdef", false},
      {"empty.txt", "", "", false},
      {"big-last.dat", big, big.substr(0, big.size() - 1) + "r", true},
      {"big-first.dat", big, "r" + big.substr(1), true},
      {"big-equal.dat", big, big, false},
      {"md5-twin.bin", collision, collidingTwin, true},
  };
  drive.Installation("F", "传奇1F");
  for (const Case& c : cases) {
    drive.File("A/Mir200/Envir/Same/" + c.name, c.source, 1);
    // Copies get time 50 against the source's 1, so every pair differs in time and only the bytes
    // decide.
    for (const char* copy : {"B", "F"}) drive.File(std::string(copy) + "/Mir200/Envir/Same/" + c.name, c.copy, 50);
  }
  std::vector<std::string> expected;
  for (const char* copy : {"B", "F"})
    for (const Case& c : cases)
      if (c.copied) expected.push_back(std::string("D:\\") + copy + "\\Mir200\\Envir\\Same\\" + c.name);

  const SyncReport report = Run("D:\\A\\Mir200\\Envir\\Same", SyncMode::kCompare);
  EXPECT_FALSE(report.Failed());
  // Row by row (all of B before F), each in the order the folder lists its files.
  std::vector<std::string> copied = report.copied;
  ASSERT_EQ(copied.size(), expected.size());
  // Files within a row come in directory order, which is not fixed. So each half (B first, then F)
  // is sorted on its own. Sorting both halves together would hide a wrong row order. The split
  // works because both rows expect the same count.
  std::sort(copied.begin(), copied.begin() + copied.size() / 2);
  std::sort(copied.begin() + copied.size() / 2, copied.end());
  std::sort(expected.begin(), expected.begin() + expected.size() / 2);
  std::sort(expected.begin() + expected.size() / 2, expected.end());
  EXPECT_EQ(copied, expected);
  for (const char* copy : {"B", "F"})
    for (const Case& c : cases) {
      const std::string name = std::string(copy) + "/Mir200/Envir/Same/" + c.name;
      EXPECT_EQ(drive.Read(name), c.source) << name;
      // A copied file takes the source's time of 1, while an untouched one keeps its own 50.
      EXPECT_EQ(fs::last_write_time(drive / name) == fs::last_write_time(drive / ("A/Mir200/Envir/Same/" + c.name)),
                c.copied)
          << name;  // an equal copy keeps its own time
    }
}

TEST_F(SyncRunTest, ForceCreatesTheCopyAndSkipsDotFolders) {
  const SyncReport report = Run("D:\\A\\Mir200\\Envir", SyncMode::kForce);
  EXPECT_FALSE(report.Failed());
  // C had no Mir200, and force mode creates the whole tree there.
  EXPECT_EQ(drive.Read("C/Mir200/Envir/OnlySource/lone.txt"), "lone");
  EXPECT_EQ(drive.Read("C/Mir200/Envir/Sub/deep.txt"), "deep");
  EXPECT_EQ(drive.Read("B/Mir200/Envir/OnlySource/lone.txt"), "lone");
  EXPECT_EQ(drive.Read("B/Mir200/Envir/sub/deep.txt"), "deep");  // the folder as it is spelled there
  EXPECT_FALSE(drive.Exists("B/Mir200/Envir/Sub"));
  // In force mode too, .git is skipped as a dot folder.
  EXPECT_FALSE(drive.Exists("C/Mir200/Envir/.git"));
}

TEST_F(SyncRunTest, AForcedFileMakesItsFoldersAndATargetWithoutDriveIsRefused) {
  const SyncSource source = AnalyseSource("D:\\A\\Mir200\\Envir\\new.txt");
  std::vector<SyncRow> rows = ListSyncRows(source);
  // The added row's folder "Mir" has no drive letter. Its failure is reported by joining it with
  // the relative path, while C is still written.
  rows.push_back({true, "无盘符", "", false, false, "Mir"});
  StopToken stop;
  const SyncReport report = RunSync(source, rows, SyncMode::kForce, stop, [](const SyncProgress&) {});
  EXPECT_EQ(drive.Read("C/Mir200/Envir/new.txt"), "new");
  EXPECT_EQ(report.messages, (std::vector<std::string>{"创建路径失败：Mir\\Mir200\\Envir\\new.txt"}));
  EXPECT_TRUE(report.Failed());
}

TEST_F(SyncRunTest, ASourceSpelledInLowerCaseIsNeverCopiedOntoItself) {
  for (SyncMode mode : {SyncMode::kCompare, SyncMode::kForce}) {
    // This is A's path in lower case. A must still be recognised as the source, so its files stay
    // as they are while B's bytes.txt gets A's bytes in both modes.
    const SyncReport report = Run("d:\\a\\mir200\\envir", mode);
    for (const std::string& copy : report.copied) EXPECT_NE(copy.substr(0, 4), "d:\\A") << copy;
    EXPECT_EQ(drive.Read("A/Mir200/Envir/same.txt"), "same");
    EXPECT_EQ(drive.Read("B/Mir200/Envir/bytes.txt"), "abcd");
  }
}

TEST_F(SyncRunTest, AReadOnlyTargetIsNamedAndTheOtherRowsAreSynced) {
  drive.File("C/Mir200/Envir/bytes.txt", "old!", 3);
  ::chmod((drive / "B/Mir200/Envir/bytes.txt").c_str(), 0444);
  const SyncReport report = Run("D:\\A\\Mir200\\Envir\\bytes.txt", SyncMode::kCompare);
  // Only B is named as not written. C, whose copy differs at the same size and time, still
  // receives A's bytes.
  EXPECT_EQ(report.notWritten, (std::vector<std::string>{"D:\\B\\Mir200\\Envir\\bytes.txt"}));
  EXPECT_EQ(drive.Read("C/Mir200/Envir/bytes.txt"), "abcd");
  EXPECT_EQ(drive.Read("B/Mir200/Envir/bytes.txt"), "abcX");
  // With one unwritable file, the text is the heading followed by that single path.
  EXPECT_EQ(SyncFailureText(report), "以下文件无法写入：D:\\B\\Mir200\\Envir\\bytes.txt");
}

TEST_F(SyncRunTest, ASourceDeletedBeforeTheSyncIsToldAndNothingIsCopied) {
  const SyncSource source = AnalyseSource("D:\\A\\Mir200\\Envir");
  const std::vector<SyncRow> rows = ListSyncRows(source);
  // The rows are listed first and the source removed afterwards, so RunSync has to check the
  // source again itself.
  fs::remove_all(drive / "A/Mir200/Envir");
  StopToken stop;
  const SyncReport report = RunSync(source, rows, SyncMode::kForce, stop, [](const SyncProgress&) {});
  EXPECT_TRUE(report.copied.empty());
  EXPECT_EQ(report.messages, (std::vector<std::string>{"源路径不存在：D:\\A\\Mir200\\Envir"}));
  EXPECT_FALSE(drive.Exists("C/Mir200"));
}

TEST_F(SyncRunTest, FoldersReachedThroughLinksAreNotEntered) {
  // loop points back up at Envir, a cycle that a walk following links would never leave.
  fs::create_directory_symlink("..", drive / "A/Mir200/Envir/Sub/loop");
  for (SyncMode mode : {SyncMode::kCompare, SyncMode::kForce}) {
    const SyncReport report = Run("D:\\A\\Mir200\\Envir", mode);
    EXPECT_FALSE(report.Failed());
    for (const std::string& copy : report.copied) EXPECT_EQ(copy.find("loop"), std::string::npos) << copy;
  }
  EXPECT_FALSE(drive.Exists("C/Mir200/Envir/Sub/loop"));
}

// Servers share folders through links: an installation that is a link (E) and a copy
// reached through a linked folder (B's Envir) lie elsewhere and are never listed or written,
// with --force or without.
TEST_F(SyncRunTest, LinkedInstallationsAndLinkedFoldersAreNeverWritten) {
  test::TempDir outside;
  outside.Write("Envir/same.txt", "other");
  test::TempDir elsewhere;
  elsewhere.Write("Config.ini", Utf8ToGbk("[GameConf]\r\nGameName=传奇1E\r\n"));
  fs::create_directory_symlink(elsewhere.path(), drive / "E");
  fs::remove_all(drive / "B/Mir200/Envir");
  // E is an installation that is itself a link, and B's Envir becomes a link to a folder outside
  // the drive.
  fs::create_directory_symlink(outside / "Envir", drive / "B/Mir200/Envir");
  std::vector<std::string> folders;
  for (const SyncRow& row : ListSyncRows(AnalyseSource("D:\\A\\Mir200\\Envir"))) folders.push_back(row.folder);
  // Neither E nor B is listed, since both copies would lie through a link.
  EXPECT_EQ(folders, (std::vector<std::string>{"D:\\A", "D:\\C"}));
  for (SyncMode mode : {SyncMode::kCompare, SyncMode::kForce}) {
    Run("D:\\A\\Mir200\\Envir", mode);
    Run("D:\\A\\Mir200", mode);  // B's Envir is met by the walk
  }
  EXPECT_EQ(outside.Read("Envir/same.txt"), "other");
  // outside still holds only Envir and same.txt, and elsewhere only Config.ini, so nothing was
  // added to either.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(outside.path()), {}), 2);
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(elsewhere.path()), {}), 1);
  EXPECT_TRUE(drive.Exists("C/Mir200/Envir/new.txt"));  // the plain installation was synced
}

// Rows made before a folder became a link (the window's table) are checked again.
TEST_F(SyncRunTest, ARowWhoseCopyBecameALinkIsToldAndNotWritten) {
  test::TempDir outside;
  const SyncSource source = AnalyseSource("D:\\A\\Mir200\\Envir");
  const std::vector<SyncRow> rows = ListSyncRows(source);
  // B/Mir200 is turned into a link after the rows were listed, so RunSync has to test the path
  // again.
  fs::remove_all(drive / "B/Mir200");
  fs::create_directory_symlink(outside.path(), drive / "B/Mir200");
  StopToken stop;
  const SyncReport report = RunSync(source, rows, SyncMode::kForce, stop, [](const SyncProgress&) {});
  EXPECT_EQ(report.messages, std::vector<std::string>{"目标路径经过链接，未同步：D:\\B\\Mir200\\Envir"});
  EXPECT_TRUE(fs::is_empty(outside.path()));
}

TEST_F(SyncRunTest, AStopEndsTheSyncBeforeTheNextFile) {
  const SyncSource source = AnalyseSource("D:\\A\\Mir200\\Envir");
  StopToken stop;
  const SyncReport report = RunSync(source, ListSyncRows(source), SyncMode::kForce, stop,
                                    [&stop](const SyncProgress&) { stop.RequestStop(); });
  EXPECT_TRUE(report.stopped);
  EXPECT_LE(report.copied.size(), 1u);
}

TEST_F(SyncRunTest, AStopEndsTheComparisonBeforeTheNextFile) {
  // Forty differing files give the comparison many points at which the stop can take effect.
  for (int i = 0; i < 40; ++i) {
    const std::string name = "Many/f" + std::to_string(i) + ".txt";
    drive.File("A/Mir200/Envir/" + name, "new " + std::to_string(i), 1);
    drive.File("B/Mir200/Envir/" + name, "old " + std::to_string(i), 1);
  }
  const SyncSource source = AnalyseSource("D:\\A\\Mir200\\Envir\\Many");
  StopToken stop;
  const SyncReport report = RunSync(source, ListSyncRows(source), SyncMode::kCompare, stop,
                                    [&stop](const SyncProgress&) { stop.RequestStop(); });
  EXPECT_TRUE(report.stopped);
  EXPECT_LE(report.copied.size(), 1u);
}

}  // namespace
}  // namespace qx
