#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "common/archive/extract_command.h"
#include "common/platform/linux/sevenzip_archive_tool.h"
#include "common/platform/stop_token.h"
#include "common/text/gbk.h"
#include "support/temp_dir.h"
#include "support/waiting_archiver.h"
#include "support/zip_maker.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using linux_platform::SevenZipArchiveTool;
using test::MakeZip;

// Request fields in order: archive, output folder, command, pre-filter, post-filter. The line puts
// the pre-filter before -O, always ends the output folder in a backslash, puts the post-filter
// after it, and ends in -bsp1 -aoa.
TEST(ExtractCommand, ComposesTheConsoleLine) {
  struct Case {
    ExtractRequest request;
    const char* line;
  } cases[] = {
      {{"D:\\QX\\插件_GOM.zip", "D:\\QX\\插件_GOM", "X -Y", "", ""},
       R"("D:\QX\7za.exe" X -Y "D:\QX\插件_GOM.zip" -O"D:\QX\插件_GOM\" -bsp1 -aoa)"},
      {{"D:\\QX\\引擎_GOM.zip", "D:\\Mir\\", "X -Y", "", "-xr!登录器"},
       R"("D:\QX\7za.exe" X -Y "D:\QX\引擎_GOM.zip" -O"D:\Mir\" -xr!登录器 -bsp1 -aoa)"},
      {{"D:\\QX\\微端_GEE.zip", "D:\\Mir\\登录器", "E -Y", "登录器\\*", ""},
       R"("D:\QX\7za.exe" E -Y "D:\QX\微端_GEE.zip" 登录器\* -O"D:\Mir\登录器\" -bsp1 -aoa)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ComposeExtractCommandLine(ArchiverPath("D:\\QX"), c.request), c.line);
}

// The command is split into separate arguments, and filters turn backslashes into slashes. A
// non-ASCII filter is passed twice, as UTF-8 and then as GBK; an ASCII one only once. -ssc- is
// added, and the output folder ends in a slash. An archive path starting with - gets ./ in front
// so it cannot be read as a switch.
TEST(ExtractCommand, ArgumentsUseSlashesAndGiveNonAsciiFiltersInBothEncodings) {
  const ExtractRequest request{"D:\\a.zip", "D:\\out", "X -Y", "登录器\\*", "-xr!补丁"};
  EXPECT_EQ(SevenZipArguments("7za", request, "/srv/a.zip", "/srv/out"),
            (std::vector<std::string>{"7za", "X", "-Y", "/srv/a.zip", "登录器/*", Utf8ToGbk("登录器/*"), "-O/srv/out/",
                                      "-xr!补丁", Utf8ToGbk("-xr!补丁"), "-bsp1", "-aoa", "-ssc-"}));
  const ExtractRequest ascii{"a.zip", "o", "E -Y", "", "-xr!Mir200"};
  EXPECT_EQ(
      SevenZipArguments("7za", ascii, "-evil.zip", "/o/"),
      (std::vector<std::string>{"7za", "E", "-Y", "./-evil.zip", "-O/o/", "-xr!Mir200", "-bsp1", "-aoa", "-ssc-"}));
}

// An engine package as Chinese Windows zips it: GBK names without the UTF-8 flag, plus one
// entry with the flag.
std::string EnginePackage() {
  // The fifth entry's true sets the UTF-8 flag. The other non-ASCII names are GBK bytes.
  return MakeZip({{Utf8ToGbk("登录器/Config.ini"), "[Setup]\r\n"},
                  {Utf8ToGbk("登录器/补丁/a.pak"), "pak"},
                  {"Mir200/M2Server.exe", "MZ"},
                  {Utf8ToGbk("说明.txt"), "readme"},
                  {"Mir200/新文件.txt", "utf8", true}});
}

class Extraction : public testing::Test {
 protected:
  void SetUp() override { drive_.Write("QX/pack.zip", EnginePackage()); }
  // Always extracts D:\QX\pack.zip into D:\Mir, with the given command and filters.
  ExtractResult Extract(const std::string& command, const std::string& pre = {}, const std::string& post = {}) {
    return SevenZipArchiveTool().Extract({"D:\\QX\\pack.zip", "D:\\Mir", command, pre, post});
  }
  ExtractResult ExtractFrom(const std::string& archive, const std::string& folder) {
    return SevenZipArchiveTool().Extract({archive, folder, "X -Y", "", ""});
  }
  // Paths relative to the folder, with folders marked by a trailing slash and the list sorted, so
  // comparisons do not depend on directory order.
  std::vector<std::string> Tree(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(drive_ / folder))
      paths.push_back(fs::relative(entry.path(), drive_ / folder).string() + (entry.is_directory() ? "/" : ""));
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  test::TempDrive drive_{'D'};
};

// GBK names without the flag and the flagged UTF-8 name all come out as the same UTF-8 names on
// disk.
TEST_F(Extraction, KeepsFoldersAndReadsGbkNames) {
  ASSERT_TRUE(Extract("X -Y").ok);
  EXPECT_EQ(Tree("Mir"),
            (std::vector<std::string>{"Mir200/", "Mir200/M2Server.exe", "Mir200/新文件.txt", "登录器/",
                                      "登录器/Config.ini", "登录器/补丁/", "登录器/补丁/a.pak", "说明.txt"}));
  EXPECT_EQ(drive_.Read("Mir/登录器/Config.ini"), "[Setup]\r\n");
}

TEST_F(Extraction, ThePreFilterTakesOneFolder) {
  ASSERT_TRUE(Extract("X -Y", "登录器\\*").ok);
  EXPECT_EQ(Tree("Mir"),
            (std::vector<std::string>{"登录器/", "登录器/Config.ini", "登录器/补丁/", "登录器/补丁/a.pak"}));
}

TEST_F(Extraction, ThePostFilterLeavesTheLauncherFolderOut) {
  ASSERT_TRUE(Extract("X -Y", "", "-xr!登录器").ok);
  EXPECT_EQ(Tree("Mir"), (std::vector<std::string>{"Mir200/", "Mir200/M2Server.exe", "Mir200/新文件.txt", "说明.txt"}));
}

TEST_F(Extraction, FiltersMatchNamesWithoutLetterCase) {
  ASSERT_TRUE(Extract("X -Y", "MIR200\\*").ok) << "as on Windows, MIR200\\* reaches the stored Mir200";
  EXPECT_EQ(Tree("Mir"), (std::vector<std::string>{"Mir200/", "Mir200/M2Server.exe", "Mir200/新文件.txt"}));
}

// E takes the same filtered entries as X but puts every file straight into Mir, dropping their
// folders.
TEST_F(Extraction, FlatExtractionDropsTheFolders) {
  ASSERT_TRUE(Extract("E -Y", "登录器\\*").ok);
  EXPECT_EQ(Tree("Mir"), (std::vector<std::string>{"Config.ini", "a.pak"}));
}

// The stored Mir200 reaches the existing MIR200. M2Server.exe is overwritten, keep.txt stays, and
// no second folder is made.
TEST_F(Extraction, OverwritesAndReachesFoldersSpelledWithAnotherCase) {
  drive_.Write("Mir/MIR200/M2Server.exe", "old");
  drive_.Write("Mir/MIR200/keep.txt", "mine");
  ASSERT_TRUE(Extract("X -Y").ok);
  EXPECT_EQ(drive_.Read("Mir/MIR200/M2Server.exe"), "MZ");
  EXPECT_EQ(drive_.Read("Mir/MIR200/keep.txt"), "mine");
  EXPECT_FALSE(fs::exists(drive_ / "Mir/Mir200")) << "no second folder beside MIR200";
}

// A server folder the failed extractions below must leave exactly as it was.
class FailedExtraction : public Extraction {
 protected:
  // Seeds the output folder with an old exe and a Config.ini, then records the tree that every
  // failure case compares against.
  void SetUp() override {
    Extraction::SetUp();
    drive_.Write("Mir/Mir200/M2Server.exe", "old");
    drive_.Write("Mir/Config.ini", "mine");
    before_ = Tree("Mir");
  }
  void ExpectUnchanged(const ExtractResult& result) {
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(Tree("Mir"), before_) << result.message;
    EXPECT_EQ(drive_.Read("Mir/Mir200/M2Server.exe"), "old");
  }
  std::vector<std::string> before_;
};

// Tries a corrupt zip, a missing zip, an archiver that does not exist, the unmapped drive Q and an
// output folder that does not exist yet. The last one must also remove the folders made for it.
// The corrupt case passes on the archiver's own error text.
TEST_F(FailedExtraction, CorruptMissingOrUnstartableArchivesChangeNothing) {
  drive_.Write("QX/corrupt.zip", "PK\x03\x04 this is not a zip");
  const ExtractResult corrupt = ExtractFrom("D:\\QX\\corrupt.zip", "D:\\Mir");
  ExpectUnchanged(corrupt);
  EXPECT_NE(corrupt.message.find("Cannot open the file as"), std::string::npos) << "the archiver's own words";
  ExpectUnchanged(ExtractFrom("D:\\QX\\missing.zip", "D:\\Mir"));
  ExpectUnchanged(SevenZipArchiveTool("qx-no-such-archiver").Extract({"D:\\QX\\pack.zip", "D:\\Mir", "X -Y", "", ""}));
  ExpectUnchanged(ExtractFrom("Q:\\unmapped.zip", "D:\\Mir"));
  ExpectUnchanged(ExtractFrom("D:\\QX\\corrupt.zip", "D:\\Mir\\New\\Deeper"));
  EXPECT_FALSE(fs::exists(drive_ / "Mir/New")) << "an output folder made for a failed extraction is removed";
}

// A pre-filter that matches no entry is a failure, not an empty success.
TEST_F(FailedExtraction, AFilterThatMatchesNothingIsAFailure) { ExpectUnchanged(Extract("X -Y", "nothing\\*")); }

// Write permission is removed for everyone. Owner write is added back at the end so the folder's
// contents can be removed again.
TEST_F(FailedExtraction, AReadOnlyOutputFolderIsRefused) {
  fs::permissions(drive_ / "Mir", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ExpectUnchanged(Extract("X -Y"));
  fs::permissions(drive_ / "Mir", fs::perms::owner_write, fs::perm_options::add);
}

// The folder is made before before_ is taken again, so it counts as part of the expected tree. The
// failure message names the entry.
TEST_F(FailedExtraction, AnEntryThatCannotBeMovedStopsTheWholeExtraction) {
  fs::create_directories(drive_ / "Mir/说明.txt");  // a folder where the archive has a file
  before_ = Tree("Mir");
  const ExtractResult result = Extract("X -Y");
  ExpectUnchanged(result);
  EXPECT_NE(result.message.find("说明.txt"), std::string::npos) << result.message;
}

TEST_F(FailedExtraction, AMoveThatFailsUndoesTheMovesBeforeIt) {
  // The name fits the private folder in GBK (204 bytes) but not the output folder in
  // UTF-8 (304 bytes): its move fails after the Mir200 files have been put in place.
  std::string longName;
  for (int i = 0; i < 100; ++i) longName += "区";  // C7 F8: not UTF-8, so it is decoded
  drive_.Write("QX/pack.zip", MakeZip({{"Mir200/M2Server.exe", "MZ"},
                                       {"Mir200/新文件.txt", "new", true},
                                       {"新目录/a.txt", "a", true},
                                       {Utf8ToGbk(longName + ".txt"), "x"}}));
  // The Mir200 files moved before the failing entry are undone, so the old exe is back and 新目录 is
  // gone.
  const ExtractResult result = Extract("X -Y");
  ExpectUnchanged(result);
  EXPECT_NE(result.message.find("cannot put in place"), std::string::npos) << result.message;
}

// Zips made by Windows tools store "\" between folders: folders, as the Windows archiver
// makes them, and still nothing outside the output folder.
TEST_F(Extraction, BackslashesInStoredNamesMakeFolders) {
  const std::string trail = GbkToUtf8("\x81\x5c");  // its second GBK byte is "\"
  drive_.Write("QX/windows.zip", MakeZip({{"Mir200\\Envir\\a.txt", "a"},
                                          {Utf8ToGbk("登录器\\" + trail + "\\b.pak"), "b"},
                                          {"..\\..\\up.txt", "u"},
                                          {"C:\\abs\\c.txt", "c"},
                                          {"empty\\", ""}}));
  // D:\Box\In does not exist beforehand, so the extraction also makes the output folder.
  ASSERT_TRUE(ExtractFrom("D:\\QX\\windows.zip", "D:\\Box\\In").ok);
  std::vector<std::string> expected = {
      "Mir200/", "Mir200/Envir/",         "Mir200/Envir/a.txt",        "abs/", "abs/c.txt", "empty/", "up.txt",
      "登录器/", "登录器/" + trail + "/", "登录器/" + trail + "/b.pak"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Tree("Box/In"), expected);
  EXPECT_EQ(drive_.Read("Box/In/Mir200/Envir/a.txt"), "a");
  EXPECT_EQ(drive_.Read("Box/In/up.txt"), "u");
}

// The extraction runs on its own thread with a stop token. WaitUntilRunning gives the archiver's
// process ids, and two are expected. After the stop and the join, the message is 解压已停止, nothing in
// Mir changed, and every recorded process has ended.
TEST_F(FailedExtraction, AStopEndsTheArchiverWithItsGroupAndRemovesWhatItWrote) {
  test::TempDir bin;
  const test::WaitingArchiver archiver(bin.path());
  StopToken stop;
  ExtractResult result;
  std::thread extraction([&] {
    result = SevenZipArchiveTool(archiver.Program()).Extract({"D:\\QX\\pack.zip", "D:\\Mir", "X -Y", "", "", &stop});
  });
  const std::vector<pid_t> running = archiver.WaitUntilRunning();
  stop.RequestStop();
  extraction.join();
  ASSERT_EQ(running.size(), 2u) << "the archiver never ran";
  EXPECT_EQ(result.message, "解压已停止");
  ExpectUnchanged(result);  // the private folder with what the archiver wrote is gone too
  for (const pid_t pid : running) EXPECT_TRUE(test::ProcessEnds(pid)) << pid;
}

// The output folder shares a file and a folder with another server through links: an
// entry landing on either stops the whole extraction, and neither link is replaced.
TEST_F(FailedExtraction, LinksInTheOutputFolderAreNeitherFollowedNorReplaced) {
  // A folder outside the drive holds the shared file and folder. The links placed in Box/In point
  // at them.
  test::TempDir outside;
  outside.Write("shared.ini", "shared");
  outside.Write("Shared/a.txt", "a");
  fs::create_directories(drive_ / "Box/In");
  fs::create_symlink(outside / "shared.ini", drive_ / "Box/In/shared.ini");
  fs::create_directory_symlink(outside / "Shared", drive_ / "Box/In/Shared");
  drive_.Write("QX/file.zip", MakeZip({{"shared.ini", "new"}, {"new.txt", "x"}}));
  drive_.Write("QX/folder.zip", MakeZip({{"Shared/a.txt", "new"}, {"new.txt", "x"}}));
  // Each archive has one entry landing on a link, plus new.txt. new.txt must never appear, so the
  // whole extraction is refused.
  for (const char* archive : {"D:\\QX\\file.zip", "D:\\QX\\folder.zip"}) {
    const ExtractResult result = ExtractFrom(archive, "D:\\Box\\In");
    EXPECT_FALSE(result.ok) << archive;
    EXPECT_FALSE(fs::exists(drive_ / "Box/In/new.txt")) << archive;
  }
  EXPECT_TRUE(fs::is_symlink(drive_ / "Box/In/shared.ini"));
  EXPECT_TRUE(fs::is_symlink(drive_ / "Box/In/Shared"));
  EXPECT_EQ(outside.Read("shared.ini"), "shared");
  EXPECT_EQ(outside.Read("Shared/a.txt"), "a");
}

// The archive holds a parent-folder climb, an absolute name, a climb through a/.., and a link
// entry pointing at /tmp. The extraction still succeeds, and ok.txt lands.
TEST_F(Extraction, HostileEntriesNeverLandOutsideTheFolder) {
  drive_.Write("QX/hostile.zip", MakeZip({{"../escaped.txt", "x"},
                                          {"/abs.txt", "x"},
                                          {"a/../../escaped2.txt", "x"},
                                          {"link", "/tmp", false, true},
                                          {"ok.txt", "fine"}}));
  EXPECT_TRUE(ExtractFrom("D:\\QX\\hostile.zip", "D:\\Box\\In").ok);
  EXPECT_EQ(drive_.Read("Box/In/ok.txt"), "fine");
  // A file stored through the link makes the archiver fail, and then nothing is moved.
  drive_.Write("QX/through.zip",
               MakeZip({{"link", "/tmp", false, true}, {"link/through-link.txt", "x"}, {"new.txt", "x"}}));
  // A file stored under the link entry makes the archiver fail, so new.txt is not moved in either.
  EXPECT_FALSE(ExtractFrom("D:\\QX\\through.zip", "D:\\Box\\In").ok);
  EXPECT_FALSE(fs::exists(drive_ / "Box/In/new.txt"));
  // Walks the whole drive. Every path lies under QX or Box/In, or is Box itself, and there is no
  // link at all, so the link entry was never created. /tmp also gains no file.
  for (const auto& entry : fs::recursive_directory_iterator(drive_.path())) {
    const std::string relative = fs::relative(entry.path(), drive_.path()).string();
    EXPECT_TRUE(relative.starts_with("QX") || relative.starts_with("Box/In") || relative == "Box") << relative;
    EXPECT_FALSE(entry.is_symlink()) << relative;
  }
  EXPECT_FALSE(fs::exists("/tmp/through-link.txt"));
}

// Searches the path list in order. It skips the missing folder, the empty element, the file
// without execute permission and the folder named 7za, so first/7za wins over second/7za. A name
// found nowhere, or an empty path list, gives an empty string.
TEST(FindProgramOnPath, FirstExecutableFileWins) {
  test::TempDir dirs;
  dirs.Write("plain/7za", "not executable");
  fs::create_directories(dirs / "folder/7za");
  dirs.Write("first/7za", "#!/bin/sh\n");
  dirs.Write("second/7za", "#!/bin/sh\n");
  for (const char* name : {"first/7za", "second/7za"})
    fs::permissions(dirs / name, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::string path =
      dirs / "missing" + "::" + dirs / "plain" + ":" + dirs / "folder" + ":" + dirs / "first" + ":" + dirs / "second";
  EXPECT_EQ(linux_platform::FindProgramOnPath("7za", path), dirs / "first/7za");
  EXPECT_EQ(linux_platform::FindProgramOnPath("7z", path), "");
  EXPECT_EQ(linux_platform::FindProgramOnPath("7za", ""), "");
}

}  // namespace
}  // namespace qx
