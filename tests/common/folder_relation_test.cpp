// How folders relate on the host: containment by resolved paths, links met below a folder.
#include "common/paths/folder_relation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// D: holds a folder 【微端】 with a link to a folder outside the drive and a link back in.
class LinkedDrive : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(drive / "【微端】/real");
    fs::create_directory_symlink(outside.path(), drive / "【微端】/out");
    fs::create_directory_symlink(drive / "【微端】/real", drive / "【微端】/in");
    drive.Write("Mir/Mir200/GuildBase/GuildList.txt", "x");
    fs::create_symlink(outside / "shared.txt", drive / "Mir/Mir200/GlobalVal.ini");
    fs::create_directory_symlink(outside.path(), drive / "Mir/LoginSrv");
  }
  test::TempDrive drive;
  test::TempDir outside;
};

TEST_F(LinkedDrive, ContainmentComparesResolvedPathsAlsoForFoldersNotMadeYet) {
  const struct {
    const char* folder;
    bool inside;
  } cases[] = {
      {"D:\\【微端】\\real", true}, {"D:\\【微端】\\new\\deeper", true}, {"D:\\【微端】\\in\\new", true},
      {"D:\\【微端】\\out", false}, {"D:\\【微端】\\out\\new", false},   {"D:\\【微端】\\out\\new\\..\\..\\x", true},
      {"D:\\【微端】", false},      {"D:\\other\\new", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInsideFolder(c.folder, "D:\\【微端】\\"), c.inside) << c.folder;
  EXPECT_TRUE(HoldsFolder("D:\\【微端】", "D:\\【微端】\\in\\x"));
  EXPECT_FALSE(HoldsFolder("D:\\【微端】", "D:\\【微端】\\out\\x"));
  EXPECT_TRUE(IsDriveRoot("D:\\Mir\\.."));
  EXPECT_FALSE(IsDriveRoot("D:\\Mir"));
}

TEST_F(LinkedDrive, ALinkBelowTheBaseIsFoundWhereverItIsOnThePath) {
  const struct {
    const char* path;
    bool linked;
  } cases[] = {
      {"D:\\Mir\\Mir200\\GuildBase\\GuildList.txt", false},
      {"D:\\Mir\\Mir200\\GlobalVal.ini", true},
      {"D:\\Mir\\LoginSrv", true},
      {"D:\\Mir\\LoginSrv\\IDDB\\", true},
      {"D:\\Mir\\loginsrv\\IDDB\\x.dat", true},  // found without letter case
      {"D:\\Mir\\Missing\\IDDB\\", false},
      {"D:\\Mir\\", false},
      {"D:\\Other\\x", true},  // not below the base at all
  };
  for (const auto& c : cases) EXPECT_EQ(ReachedThroughLink("D:\\Mir\\", c.path), c.linked) << c.path;
  // The base itself may be a link: only what lies below it counts.
  EXPECT_FALSE(ReachedThroughLink("D:\\【微端】\\out", "D:\\【微端】\\out\\x"));
  EXPECT_TRUE(ReachedThroughLink("D:\\【微端】", "D:\\【微端】\\out\\x"));
}

}  // namespace
}  // namespace qx
