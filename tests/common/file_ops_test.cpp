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

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileOps, WritesBlocksAsGivenAndReadsThemBack) {
  test::TempDrive drive;
  EXPECT_TRUE(WriteBytes("D:\\a.txt", {"[S]\r\n", "", "K=中"}));
  EXPECT_EQ(drive.Read("a.txt"), "[S]\r\nK=中");
  EXPECT_EQ(ReadBytes("d:\\A.TXT"), "[S]\r\nK=中");
  EXPECT_EQ(FileSize("D:\\a.txt"), 10);
  EXPECT_TRUE(WriteBytes("D:\\a.txt", ""));
  EXPECT_EQ(FileSize("D:\\a.txt"), 0);
  EXPECT_EQ(FileSize("D:\\missing.txt"), -1);
  EXPECT_EQ(ReadBytes("D:\\missing.txt"), "");
  EXPECT_EQ(Entries(drive.path()), std::vector<std::string>{"a.txt"}) << "no temporary file is left";
}

TEST(FileOps, RefusedWritesLeaveEverythingAsItWas) {
  test::TempDrive drive;
  drive.Write("ro.ini", "old");
  fs::permissions(drive / "ro.ini", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(WriteBytes("D:\\ro.ini", "new"));
  EXPECT_EQ(drive.Read("ro.ini"), "old");
  EXPECT_FALSE(RemoveFile("D:\\ro.ini"));
  EXPECT_FALSE(WriteBytes("D:\\no\\such\\folder.ini", "x"));
  EXPECT_FALSE(fs::exists(drive / "no"));
  EXPECT_FALSE(WriteBytes("", "x"));
  EXPECT_FALSE(WriteBytes("Q:\\unmapped.ini", "x"));
  fs::create_directory(drive / "dir");
  EXPECT_FALSE(WriteBytes("D:\\dir", "x"));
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
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(written);
  EXPECT_EQ(drive.Read("big.ini"), std::string(100, 'o'));
  EXPECT_EQ(Entries(drive.path()), std::vector<std::string>{"big.ini"});
}

TEST(FileOps, ReplacementKeepsModeAndSymbolicLinks) {
  test::TempDrive drive;
  drive.Write("real.ini", "a");
  fs::permissions(drive / "real.ini", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::create_symlink("real.ini", drive / "link.ini");
  EXPECT_TRUE(WriteBytes("D:\\link.ini", "b"));
  EXPECT_TRUE(fs::is_symlink(drive / "link.ini"));
  EXPECT_EQ(drive.Read("real.ini"), "b");
  EXPECT_EQ(fs::status(drive / "real.ini").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

TEST(FileOps, RemoveFileRemovesFilesOnly) {
  test::TempDrive drive;
  drive.Write("a/b.txt", "x");
  EXPECT_FALSE(RemoveFile("D:\\a"));
  EXPECT_TRUE(FileExists("D:\\A\\B.TXT"));
  EXPECT_TRUE(RemoveFile("D:\\A\\B.TXT"));
  EXPECT_FALSE(FileExists("D:\\a\\b.txt"));
  EXPECT_FALSE(RemoveFile("D:\\a\\b.txt"));
  EXPECT_TRUE(FileExists("D:\\a"));
}

TEST(MakeFolderPath, CreatesEachFolderBelowTheDriveWithEitherSeparator) {
  test::TempDrive drive;
  EXPECT_TRUE(MakeFolderPath("D:\\One\\二\\Three"));
  EXPECT_TRUE(fs::is_directory(drive / "One/二/Three"));
  EXPECT_TRUE(MakeFolderPath("D:/one/二/three/four/"));  // existing folders matched without case
  EXPECT_TRUE(fs::is_directory(drive / "One/二/Three/four"));
  EXPECT_FALSE(MakeFolderPath("D:"));
  drive.Write("file", "x");
  EXPECT_FALSE(MakeFolderPath("D:\\file\\sub"));
}

TEST(MakeFolderPath, NeverCreatesTheDriveItself) {
  test::TempDir dir;
  DriveMap map;
  map.Set('D', dir.path() + "/absent-drive");
  ScopedDriveMap scope(map);
  EXPECT_FALSE(MakeFolderPath("D:\\a\\b"));
  EXPECT_FALSE(fs::exists(dir / "absent-drive"));
}

}  // namespace
}  // namespace qx
