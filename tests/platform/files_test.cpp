/*
 * Exercises the path and folder helpers against a temporary folder that TempDrive mounts as drive
 * D:, so Windows-style paths reach host files. Covers splitting path names, copying a file with
 * its mode and write time, deleting a tree, listing files by wildcard in several orders, and
 * matching wildcards without regard to case.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/filesys/folder_ops.h"
#include "common/filesys/list_files.h"
#include "common/filesys/path_names.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// A trailing backslash gives an empty file name but the last folder as display name, so "C:\a\"
// displays as "a". A bare root has no parent, and a last part holding "?" gets an empty display
// name.
TEST(PathNames, LastComponentParentAndDisplayName) {
  struct Case {
    const char* path;
    const char* name;
    const char* stem;
    const char* parent;
    const char* display;
  } cases[] = {
      {"C:\\a\\b.txt", "b.txt", "b", "C:\\a\\", "b.txt"},
      {"C:\\a\\", "", "", "C:\\", "a"},
      {"C:\\a\\b\\c", "c", "c", "C:\\a\\b\\", "c"},
      {"C:\\a\\b\\c\\", "", "", "C:\\a\\b\\", "c"},
      {"D:\\Mir\\Mir200\\M2Server.exe", "M2Server.exe", "M2Server", "D:\\Mir\\Mir200\\", "M2Server.exe"},
      {"D:\\传奇\\登录器.v2.exe", "登录器.v2.exe", "登录器.v2", "D:\\传奇\\", "登录器.v2.exe"},
      {"/srv/mir/x.ini", "x.ini", "x", "/srv/mir/", "x.ini"},
      {"name", "name", "name", "", "name"},
      {"C:\\", "", "", "", ""},
      {"", "", "", "", ""},
      {"D:\\a\\b?c", "b?c", "b?c", "D:\\a\\", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileNameOf(c.path), c.name);
    EXPECT_EQ(FileNameOf(c.path, false), c.stem);
    EXPECT_EQ(ParentFolderOf(c.path), c.parent);
    EXPECT_EQ(DisplayNameOf(c.path), c.display);
  }
  // A separator is added only when the folder does not already end in one, and it is the kind the
  // folder uses.
  EXPECT_EQ(JoinPath("D:\\Mir", "a.txt"), "D:\\Mir\\a.txt");
  EXPECT_EQ(JoinPath("D:\\Mir\\", "a.txt"), "D:\\Mir\\a.txt");
  EXPECT_EQ(JoinPath("/srv/mir", "a.txt"), "/srv/mir/a.txt");
}

TEST(FolderOps, IsFolderTellsFoldersFromFilesAndNothing) {
  test::TempDrive drive('D');
  drive.Write("Mir/Config.ini", "x");
  EXPECT_TRUE(IsFolder("D:\\Mir"));
  // Drive letter and names match without regard to case, and a trailing backslash is accepted.
  EXPECT_TRUE(IsFolder("d:\\mir\\"));
  EXPECT_FALSE(IsFolder("D:\\Mir\\Config.ini"));
  EXPECT_FALSE(IsFolder("D:\\Nothing"));
  EXPECT_FALSE(IsFolder(""));
}

TEST(FolderOps, CopyKeepsBytesModeAndLastWriteTime) {
  test::TempDrive drive('D');
  // The explicit length 8 keeps the NUL and the bytes after it in the string.
  drive.Write("a/src.exe", std::string("MZ\x90\0bytes", 8));
  const std::string src = drive / "a/src.exe";
  ::chmod(src.c_str(), 0750);
  // Forty days back, so the copy's time can only match if it is carried over rather than set at
  // copy time.
  const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 40);
  fs::last_write_time(src, old);
  ASSERT_TRUE(CopyFileTo("D:\\a\\src.exe", "D:\\a\\copy.exe", true));
  EXPECT_EQ(drive.Read("a/copy.exe"), std::string("MZ\x90\0bytes", 8));
  EXPECT_EQ(fs::last_write_time(drive / "a/copy.exe"), old);
  EXPECT_EQ(fs::status(drive / "a/copy.exe").permissions() & fs::perms::all, fs::perms(0750));

  drive.Write("a/other.txt", "keep");
  // With the third argument true, an existing destination is refused and left as it was; with
  // false, it is overwritten.
  EXPECT_FALSE(CopyFileTo("D:\\a\\src.exe", "D:\\a\\other.txt", true)) << "fail if exists";
  EXPECT_EQ(drive.Read("a/other.txt"), "keep");
  EXPECT_TRUE(CopyFileTo("D:\\a\\src.exe", "D:\\a\\other.txt", false));
  EXPECT_EQ(drive.Read("a/other.txt").size(), 8u);
  EXPECT_FALSE(CopyFileTo("D:\\a\\missing", "D:\\a\\x", false));
  EXPECT_FALSE(CopyFileTo("D:\\a", "D:\\b", false)) << "a folder is not copied";
  EXPECT_FALSE(CopyFileTo("D:\\a\\src.exe", "D:\\nofolder\\x.exe", false));
  // No file with the .qx-copy- prefix may stay behind after the copies above, the failing ones
  // included.
  size_t leftovers = 0;
  for (const auto& entry : fs::directory_iterator(drive / "a"))
    leftovers += entry.path().filename().string().starts_with(".qx-copy-");
  EXPECT_EQ(leftovers, 0u);
}

TEST(FolderOps, CopyNeverReplacesAReadOnlyFile) {
  test::TempDrive drive('D');
  drive.Write("a/new.exe", "new");
  drive.Write("a/ro.exe", "old");
  fs::permissions(drive / "a/ro.exe", fs::perms::owner_read | fs::perms::group_read);
  // Even with overwriting allowed, the file without write bits keeps its bytes.
  EXPECT_FALSE(CopyFileTo("D:\\a\\new.exe", "D:\\a\\ro.exe", false));
  EXPECT_EQ(drive.Read("a/ro.exe"), "old");
}

// A pipe is never copied (nor waited on); a link at the destination is neither followed
// nor replaced.
TEST(FolderOps, CopyTakesOnlyPlainFilesAndNeverReplacesALink) {
  test::TempDrive drive('D');
  test::TempDir outside;
  outside.Write("shared.txt", "outside");
  drive.Write("a/new.txt", "new");
  // A named pipe as the source must fail and leave no destination file.
  ASSERT_EQ(::mkfifo((drive / "a/pipe").c_str(), 0644), 0);
  EXPECT_FALSE(CopyFileTo("D:\\a\\pipe", "D:\\a\\copy", false));
  EXPECT_FALSE(fs::exists(drive / "a/copy"));
  fs::create_symlink(outside / "shared.txt", drive / "a/link.txt");
  // The copy fails, the link stays a link and the file it points to is untouched.
  EXPECT_FALSE(CopyFileTo("D:\\a\\new.txt", "D:\\a\\link.txt", false));
  EXPECT_TRUE(fs::is_symlink(drive / "a/link.txt"));
  EXPECT_EQ(outside.Read("shared.txt"), "outside");
}

TEST(FolderOps, DeleteFolderTreeRemovesReadOnlyEntriesAndNeverFollowsLinks) {
  test::TempDrive drive('D');
  test::TempDir outside;
  outside.Write("precious.txt", "keep");
  drive.Write("tree/a/b/c.txt", "1");
  drive.Write("tree/a/ro.txt", "2");
  drive.Write("tree/.hidden", "3");
  ::chmod((drive / "tree/a/ro.txt").c_str(), 0444);
  ::chmod((drive / "tree/a/b").c_str(), 0555);
  // The tree holds a read-only file, a folder with its write bits removed, a hidden file and a
  // link to a folder outside. All of them go, while the file behind the link survives.
  fs::create_directory_symlink(outside.path(), drive / "tree/link");
  EXPECT_TRUE(DeleteFolderTree("D:\\tree\\"));
  EXPECT_FALSE(fs::exists(drive / "tree"));
  EXPECT_EQ(outside.Read("precious.txt"), "keep");

  // Deleting reports false for a missing folder, a plain file and a link to a folder, and leaves
  // each of them in place.
  EXPECT_FALSE(DeleteFolderTree("D:\\tree")) << "already gone";
  drive.Write("file.txt", "x");
  EXPECT_FALSE(DeleteFolderTree("D:\\file.txt"));
  EXPECT_TRUE(fs::exists(drive / "file.txt"));
  fs::create_directory_symlink(outside.path(), drive / "folderlink");
  EXPECT_FALSE(DeleteFolderTree("D:\\folderlink")) << "a link to a folder is not a folder to empty";
  EXPECT_EQ(outside.Read("precious.txt"), "keep");
}

// As the cases show, the third flag gives full paths, the fourth sorts and the fifth descends into
// subfolders. Patterns are split at "|" and match without regard to case, and a folder whose name
// matches, such as folder.exe, is left out.
TEST(ListFiles, PatternsByPatternWithoutCaseSortedAndRecursive) {
  test::TempDrive drive('D');
  for (const char* name : {"b.exe", "a.LNK", "A.exe", "readme.txt", "扩展.EXE", "sub/z.exe", "sub/deep/y.lnk", "noext"})
    drive.Write(std::string("tools/") + name, "x");
  fs::create_directory(drive / "tools/folder.exe");

  EXPECT_EQ(ListFiles("D:\\tools", "*.exe|*.lnk", false, true, false),
            (std::vector<std::string>{"A.exe", "a.LNK", "b.exe", "扩展.EXE"}));
  EXPECT_EQ(ListFiles("D:\\tools\\", "*.exe|*.lnk", true, true, true),
            (std::vector<std::string>{"D:\\tools\\A.exe", "D:\\tools\\a.LNK", "D:\\tools\\b.exe", "D:\\tools\\扩展.EXE",
                                      "D:\\tools\\sub\\z.exe", "D:\\tools\\sub\\deep\\y.lnk"}));
  // Unsorted, every *.lnk match comes before any *.exe match.
  std::vector<std::string> unsorted = ListFiles("D:\\tools", "*.lnk|*.exe", false, false, false);
  ASSERT_EQ(unsorted.size(), 4u);
  EXPECT_EQ(unsorted[0], "a.LNK") << "pattern by pattern";
  // These are the six plain files at the top level, noext among them; folder.exe and sub are not
  // counted.
  EXPECT_EQ(ListFiles("D:\\tools", "*.*", false, true, false).size(), 6u) << "*.* matches names without a dot";
  EXPECT_EQ(ListFiles("D:\\tools", "?.exe", false, true, false), (std::vector<std::string>{"A.exe", "b.exe"}));
  EXPECT_EQ(ListFiles("D:\\tools", "??.exe", false, true, false), (std::vector<std::string>{"扩展.EXE"}));
  EXPECT_TRUE(ListFiles("D:\\missing", "*", false, true, true).empty());

  test::ScriptedUi ui;
  ListFiles("D:\\tools", "*.exe", false, false, false, &ui);
  // The count equals the three matching plain files here: A.exe, b.exe and 扩展.EXE.
  EXPECT_EQ(ui.eventPumps, 3) << "events processed after each entry";
}

TEST(ListFiles, SortsByGbkTextAsTheToolAlwaysHas) {
  test::TempDrive drive('D');
  // GBK puts 啊 (B0 A1) before 一 (D2 BB); UTF-8 the other way round (U+554A, U+4E00).
  for (const char* name : {"一.exe", "啊.exe", "Z.exe"}) drive.Write(std::string("t/") + name, "x");
  // Z comes first, as ASCII bytes sort below GBK lead bytes.
  EXPECT_EQ(ListFiles("D:\\t", "*.exe", false, true, false), (std::vector<std::string>{"Z.exe", "啊.exe", "一.exe"}));
}

TEST(ListFiles, ListsInTheFileSystemsNameOrderWhateverOrderTheFilesWereMadeIn) {
  test::TempDrive drive('D');
  // Letters compare as upper case ("_" after "Z"); names that differ only in case by bytes.
  const std::vector<std::string> ordered = {"A.exe", "a.exe", "a1.exe", "b.exe", "Z.exe", "_x.exe", "区.exe"};
  for (auto it = ordered.begin(); it != ordered.end(); ++it) drive.Write("one/" + *it, "x");
  for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) drive.Write("two/" + *it, "x");
  // Even unsorted, both folders list in the same order, so the order of creation does not show in
  // the result.
  EXPECT_EQ(ListFiles("D:\\one", "*.exe", false, false, false), ordered);
  EXPECT_EQ(ListFiles("D:\\two", "*.exe", false, false, false), ordered);
}

TEST(ListFiles, LinksToFoldersAreNotWalked) {
  test::TempDrive drive('D');
  drive.Write("t/a.exe", "x");
  fs::create_directory_symlink(drive / "t", drive / "t/loop");
  // The loop link is not followed, so a.exe appears once and the walk ends.
  EXPECT_EQ(ListFiles("D:\\t", "*.exe", false, true, true), (std::vector<std::string>{"a.exe"}));
}

// The extension tools are listed this way: what the folder read says is a plain file, and
// links that reach one.
TEST(ListPlainFiles, PlainFilesAndLinksToThemSortedNothingElse) {
  // a.exe, a link to a file with another name, is listed; the dangling link, the folder, the link
  // to it and the pipe are not. The pattern's case does not matter, and the order is GBK, so 啊
  // comes before 一.
  test::TempDrive drive('D');
  for (const char* name : {"t/b.exe", "t/一.exe", "t/啊.exe", "t/readme.txt", "target.bin"}) drive.Write(name, "x");
  fs::create_symlink(drive / "target.bin", drive / "t/a.exe");
  fs::create_symlink(drive / "nowhere", drive / "t/dangling.exe");
  fs::create_directory(drive / "t/folder.exe");
  fs::create_directory_symlink(drive / "t/folder.exe", drive / "t/folderlink.exe");
  ASSERT_EQ(::mkfifo((drive / "t/pipe.exe").c_str(), 0644), 0);
  EXPECT_EQ(ListPlainFiles("D:\\t", "*.txt|*.EXE"),
            (std::vector<std::string>{"a.exe", "b.exe", "readme.txt", "啊.exe", "一.exe"}));
  EXPECT_TRUE(ListPlainFiles("D:\\missing", "*").empty());
}

// An empty pattern matches nothing while "*" matches an empty name. Case folds beyond ASCII, as
// the Greek case shows, and a star can span dots and repeated letters.
TEST(Wildcard, MatchesLikeWindowsWithoutCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {{"M2Server.exe", "*.EXE", true},
               {"M2Server.exe", "m2*", true},
               {"M2Server.exe", "*.dll", false},
               {"a.b.c", "*.c", true},
               {"abc", "a?c", true},
               {"abc", "a?", false},
               {"登录器.exe", "登?器.exe", true},
               {"noext", "*.*", true},
               {"", "*", true},
               {"x", "", false},
               {"ΑΒΓ.txt", "αβγ.TXT", true},
               {"aaa", "*a*a*a*", true}};
  for (const Case& c : cases) EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace
}  // namespace qx
