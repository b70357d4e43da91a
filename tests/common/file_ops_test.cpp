/*
 * Checks the drive-path file functions on a temporary drive: WriteBytes, ReadBytes, ReadFileBytes,
 * FileSize, RemoveFile, FileExists and MakeFolderPath. A refused or failed write must leave the
 * old file and the folder unchanged, with no temporary file left behind. Special files (pipes,
 * devices behind links, folders) must count as unreadable at once and must never be replaced.
 * Reads are bounded by a size limit.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "common/files/file_ops.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Lists a folder's names in sorted order, so a listing can be compared with a fixed vector.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileOps, WritesBlocksAsGivenAndReadsThemBack) {
  test::TempDrive drive;
  // The blocks are written one after another, and an empty block adds nothing. The size checked
  // below is 10 bytes: "[S]\r\n" is 5 and "K=中" is 5, since 中 takes 3 bytes in UTF-8.
  EXPECT_TRUE(WriteBytes("D:\\a.txt", {"[S]\r\n", "", "K=中"}));
  EXPECT_EQ(drive.Read("a.txt"), "[S]\r\nK=中");
  // The drive letter and the file name are matched without regard to case.
  EXPECT_EQ(ReadBytes("d:\\A.TXT"), "[S]\r\nK=中");
  EXPECT_EQ(FileSize("D:\\a.txt"), 10);
  EXPECT_TRUE(WriteBytes("D:\\a.txt", ""));
  EXPECT_EQ(FileSize("D:\\a.txt"), 0);
  // A missing file gives size -1 and reads as empty.
  EXPECT_EQ(FileSize("D:\\missing.txt"), -1);
  EXPECT_EQ(ReadBytes("D:\\missing.txt"), "");
  EXPECT_EQ(Entries(drive.path()), std::vector<std::string>{"a.txt"}) << "no temporary file is left";
}

TEST(FileOps, RefusedWritesLeaveEverythingAsItWas) {
  test::TempDrive drive;
  drive.Write("ro.ini", "old");
  // Nobody may write the file now, so the write and the removal below must fail and keep "old".
  fs::permissions(drive / "ro.ini", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(WriteBytes("D:\\ro.ini", "new"));
  EXPECT_EQ(drive.Read("ro.ini"), "old");
  EXPECT_FALSE(RemoveFile("D:\\ro.ini"));
  // A missing parent folder is not created, and an empty path, an unmapped drive letter or a
  // folder as the target fail too.
  EXPECT_FALSE(WriteBytes("D:\\no\\such\\folder.ini", "x"));
  EXPECT_FALSE(fs::exists(drive / "no"));
  EXPECT_FALSE(WriteBytes("", "x"));
  EXPECT_FALSE(WriteBytes("Q:\\unmapped.ini", "x"));
  fs::create_directory(drive / "dir");
  EXPECT_FALSE(WriteBytes("D:\\dir", "x"));
  // The listing shows that no refused write added a file.
  EXPECT_EQ(Entries(drive.path()), (std::vector<std::string>{"dir", "ro.ini"}));
}

TEST(FileOps, AWriteThatFailsPartWayKeepsTheOldFile) {
  test::TempDrive drive;
  drive.Write("big.ini", std::string(100, 'o'));
  // A file-size limit makes the write fail after 4096 bytes, as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit = old;
  limit.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const bool written = WriteBytes("D:\\big.ini", std::string(100000, 'n'));
  // The old limit is restored before checking, so the rest of the test program can write freely.
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(written);
  // The 100000-byte write stopped at 4096 bytes, yet the 100-byte original is intact.
  EXPECT_EQ(drive.Read("big.ini"), std::string(100, 'o'));
  EXPECT_EQ(Entries(drive.path()), std::vector<std::string>{"big.ini"});
}

TEST(FileOps, ReplacementKeepsModeAndSymbolicLinks) {
  test::TempDrive drive;
  drive.Write("real.ini", "a");
  fs::permissions(drive / "real.ini", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::create_symlink("real.ini", drive / "link.ini");
  // The link stays a link, and the file it leads to takes the new bytes and keeps its owner-read,
  // owner-write and others-read mode.
  EXPECT_TRUE(WriteBytes("D:\\link.ini", "b"));
  EXPECT_TRUE(fs::is_symlink(drive / "link.ini"));
  EXPECT_EQ(drive.Read("real.ini"), "b");
  EXPECT_EQ(fs::status(drive / "real.ini").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

TEST(FileOps, RemoveFileRemovesFilesOnly) {
  test::TempDrive drive;
  drive.Write("a/b.txt", "x");
  // A folder is not removed by RemoveFile.
  EXPECT_FALSE(RemoveFile("D:\\a"));
  EXPECT_TRUE(FileExists("D:\\A\\B.TXT"));
  EXPECT_TRUE(RemoveFile("D:\\A\\B.TXT"));
  EXPECT_FALSE(FileExists("D:\\a\\b.txt"));
  // A second removal of the same file reports false.
  EXPECT_FALSE(RemoveFile("D:\\a\\b.txt"));
  EXPECT_TRUE(FileExists("D:\\a"));
}

TEST(MakeFolderPath, CreatesEachFolderBelowTheDriveWithEitherSeparator) {
  test::TempDrive drive;
  EXPECT_TRUE(MakeFolderPath("D:\\One\\二\\Three"));
  EXPECT_TRUE(fs::is_directory(drive / "One/二/Three"));
  // The existing folders are matched without regard to case, so only "four" is new, and a trailing
  // separator is accepted.
  EXPECT_TRUE(MakeFolderPath("D:/one/二/three/four/"));  // existing folders matched without case
  EXPECT_TRUE(fs::is_directory(drive / "One/二/Three/four"));
  // A bare drive has no folder to create, and a path through a file fails.
  EXPECT_FALSE(MakeFolderPath("D:"));
  drive.Write("file", "x");
  EXPECT_FALSE(MakeFolderPath("D:\\file\\sub"));
}

TEST(MakeFolderPath, NeverCreatesTheDriveItself) {
  test::TempDir dir;
  DriveMap map;
  map.Set('D', dir.path() + "/absent-drive");
  ScopedDriveMap scope(map);
  // D maps to a folder that does not exist, so MakeFolderPath fails without creating that folder.
  EXPECT_FALSE(MakeFolderPath("D:\\a\\b"));
  EXPECT_FALSE(fs::exists(dir / "absent-drive"));
}

// Special files where a file is expected: a named pipe with no writer, a socket, a device
// behind a link. Each reads as unreadable at once and none is replaced by a write.
TEST(FileOps, OnlyRegularFilesAreReadAndNothingWaits) {
  test::TempDrive drive;
  ASSERT_EQ(::mkfifo((drive / "pipe.ini").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", drive / "zero.ini");
  fs::create_symlink(drive / "pipe.ini", drive / "link-to-pipe.ini");
  fs::create_directory(drive / "folder.ini");
  for (const char* path : {"D:\\pipe.ini", "D:\\zero.ini", "D:\\link-to-pipe.ini", "D:\\folder.ini"}) {
    std::string bytes = "old";
    // On failure the output string is cleared, so "old" becomes "".
    EXPECT_EQ(ReadFileBytes(path, bytes), ReadResult::kUnreadable) << path;
    EXPECT_EQ(bytes, "") << path;
    EXPECT_FALSE(CanReadFile(path)) << path;
    EXPECT_EQ(ReadBytes(path), "") << path;
    EXPECT_FALSE(WriteBytes(path, "new")) << path;
  }
  // The failed writes left the pipe, the link and the device as they were.
  EXPECT_TRUE(fs::is_fifo(drive / "pipe.ini"));
  EXPECT_TRUE(fs::is_symlink(drive / "zero.ini"));
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

TEST(FileOps, ReadsAreBoundedBySize) {
  test::TempDrive drive;
  drive.Write("ten.txt", "0123456789");
  std::string bytes;
  EXPECT_EQ(ReadFileBytes("D:\\ten.txt", bytes, 10), ReadResult::kRead);
  EXPECT_EQ(bytes, "0123456789");
  // A limit of 9 bytes against a 10-byte file gives kTooLarge and empties the output. A limit
  // equal to the size, as above, reads it.
  EXPECT_EQ(ReadFileBytes("D:\\ten.txt", bytes, 9), ReadResult::kTooLarge);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(CheckReadable("D:\\ten.txt", 9), ReadResult::kTooLarge);
  // A sparse file one byte past the default bound is refused before anything is read.
  fs::resize_file(drive / "ten.txt", kReadLimit + 1);
  EXPECT_EQ(ReadFileBytes("D:\\ten.txt", bytes), ReadResult::kTooLarge);
  EXPECT_FALSE(CanReadFile("D:\\ten.txt"));
  // A file that is too large and one that can't be read have different messages, each naming the
  // path.
  EXPECT_EQ(ReadFailureText(ReadResult::kTooLarge, "D:\\ten.txt"), "文件过大：D:\\ten.txt");
  EXPECT_EQ(ReadFailureText(ReadResult::kUnreadable, "D:\\x"), "cannot read D:\\x");
  // A file that reports no size (as /proc files do) is read to its end.
  EXPECT_EQ(ReadFileBytes("/proc/self/comm", bytes), ReadResult::kRead);
  EXPECT_FALSE(bytes.empty());
}

}  // namespace
}  // namespace qx
