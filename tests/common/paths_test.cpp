/*
 * Tests how Windows-style paths map onto the host. DriveMap ties drive letters to host roots,
 * either from assignments or from the environment. ResolveHostPath finds the existing host
 * spelling without letter case, and ComparablePath gives a folded drive form for comparing. The
 * remaining helpers build on these, and several tests change process-wide environment variables
 * and unset them at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/paths/comparable_path.h"
#include "common/paths/drive_map.h"
#include "common/paths/host_path.h"
#include "common/text/gbk.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

TEST(DriveMap, ParsesAssignmentsAndRejectsMalformedOnes) {
  DriveMap map;
  // Assignments are letter=root pairs split by semicolons. A lowercase letter is accepted, Drives
  // lists letters upper-case with a colon, and a root's trailing slash is dropped.
  EXPECT_TRUE(map.ParseAssignments("D=/srv/mir/;e:=/data"));
  EXPECT_EQ(map.RootOf('d'), "/srv/mir");
  EXPECT_EQ(map.RootOf('E'), "/data");
  EXPECT_EQ(map.Drives(), (std::vector<std::string>{"D:", "E:"}));
  // Each list is tried on a copy of the good map: no root, a digit, a relative root, two letters,
  // and a trailing fragment without =.
  for (const char* bad : {"D", "1=/x", "D=relative", "DD=/x", "D=/x;Q"}) {
    DriveMap copy = map;
    EXPECT_FALSE(copy.ParseAssignments(bad)) << bad;
    EXPECT_EQ(copy.Drives(), map.Drives()) << "a malformed list changes nothing: " << bad;
  }
}

TEST(DriveMap, ReverseMappingTakesTheLongestRoot) {
  DriveMap map;
  map.Set('Z', "/");
  map.Set('D', "/srv/mir");
  // Both Z at / and D at /srv/mir cover this path; D's root is longer, so D wins.
  EXPECT_EQ(map.ToWindows("/srv/mir/Mir200/M2Server.exe"), "D:\\Mir200\\M2Server.exe");
  EXPECT_EQ(map.ToWindows("/srv/mir"), "D:\\");
  // /srv/mirror only shares text with /srv/mir, not a whole component, so it falls back to Z.
  EXPECT_EQ(map.ToWindows("/srv/mirror"), "Z:\\srv\\mirror");
  EXPECT_EQ(map.ToWindows("/etc/hosts"), "Z:\\etc\\hosts");
  map.Remove('Z');
  EXPECT_EQ(map.ToWindows("/etc/hosts"), "");
}

TEST(DriveMap, EnvironmentOverridesTheWinePrefix) {
  test::TempDir prefix;
  fs::create_directories(prefix / "dosdevices");
  fs::create_directories(prefix / "drive_c");
  // dosdevices/c: is a relative link to drive_c, laid out as in a Wine prefix, and the expected
  // root is that link fully resolved.
  fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
  ::setenv("WINEPREFIX", prefix.path().c_str(), 1);
  ::unsetenv("QX_DRIVES");
  EXPECT_EQ(DriveMap::FromEnvironment().RootOf('C'), fs::canonical(prefix / "drive_c").string());
  // The prefix only holds c:, so no Z drive is added.
  EXPECT_FALSE(DriveMap::FromEnvironment().RootOf('Z'));
  ::setenv("QX_DRIVES", "D=/srv/mir", 1);
  // When QX_DRIVES is set it replaces what the prefix gives, so only D remains.
  EXPECT_EQ(DriveMap::FromEnvironment().Drives(), std::vector<std::string>{"D:"});
  ::setenv("WINEPREFIX", (prefix / "missing").c_str(), 1);
  ::unsetenv("QX_DRIVES");
  EXPECT_EQ(DriveMap::FromEnvironment().RootOf('Z'), "/");  // as Wine maps it
  ::unsetenv("WINEPREFIX");
}

TEST(ResolveHostPath, MatchesExistingNamesWithoutLetterCaseAndKeepsNewSpelling) {
  test::TempDrive drive('D');
  drive.Write("Mir/DBServer/dbsrc.ini", "x");
  drive.Write("Mir/登录器/Config.ini", "x");
  const std::string root = drive.path();
  EXPECT_EQ(ResolveHostPath("D:\\Mir\\DBserver\\DBSRC.INI"), root + "/Mir/DBServer/dbsrc.ini");
  EXPECT_EQ(ResolveHostPath("d:/mir/登录器/config.ini"), root + "/Mir/登录器/Config.ini");
  EXPECT_EQ(ResolveHostPath("D:\\MIR\\DBServer\\New.ini"), root + "/Mir/DBServer/New.ini");
  EXPECT_EQ(ResolveHostPath("D:\\Mir\\NewDir\\Sub\\"), root + "/Mir/NewDir/Sub");
  EXPECT_EQ(ResolveHostPath("D:\\"), root);
  EXPECT_EQ(ResolveHostPath(root + "/MIR/dbserver"), root + "/Mir/DBServer");  // host paths too
  EXPECT_EQ(ResolveHostPath("Q:\\Mir"), "");  // unmapped drive
  EXPECT_EQ(ResolveHostPath(""), "");
}

TEST(ResolveHostPath, DotDotNeverClimbsAboveTheDriveRoot) {
  test::TempDrive drive('D');
  drive.Write("Mir/Config.ini", "x");
  const std::string root = drive.path();
  // Each .. at the drive root stays at the root. For example, D:\Mir\..\..\..\Mir goes from Mir up
  // to the root, stays there twice, then comes back down to Mir.
  const std::pair<const char*, std::string> cases[] = {
      {"D:\\..\\x", root + "/x"},
      {"D:/../../etc/passwd", root + "/etc/passwd"},
      {"D:\\Mir\\..\\..\\..\\Mir\\config.INI", root + "/Mir/Config.ini"},
      {"D:\\Mir\\New\\..\\Config.ini", root + "/Mir/Config.ini"},
      {"D:\\..", root},
  };
  for (const auto& [path, host] : cases) EXPECT_EQ(ResolveHostPath(path), host) << path;
}

TEST(ComparablePath, ResolvedDriveFormWithLetterCaseFolded) {
  test::TempDrive drive('D');
  drive.Write("Mir/Mir200/M2Server.exe", "x");
  fs::create_directory_symlink(drive / "Mir", drive / "link");
  const std::string root = drive.path();
  // Mapped paths are resolved, links included, then lowercased with backslashes and no trailing
  // backslash except at a drive root. An unmapped drive is only normalized as text, and a bare
  // name is left as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"D:\\Mir\\x\\..\\", "d:\\mir"},
      {"d:/MIR/./Mir200//m2server.EXE", "d:\\mir\\mir200\\m2server.exe"},
      {"D:\\link\\Mir200\\", "d:\\mir\\mir200"},  // links followed where the path exists
      {"D:\\Mir\\New\\..\\..\\..\\", "d:\\"},
      {root + "/Mir/Mir200/../Mir200", "d:\\mir\\mir200"},  // host paths in drive form
      {"Q:\\A\\B\\..\\C\\", "q:\\a\\c"},                    // an unmapped drive by its text
      {"Q:\\..", "q:\\"},
      {"locked.exe", "locked.exe"},
  };
  for (const auto& [path, form] : cases) EXPECT_EQ(ComparablePath(path), form) << path;
}

TEST(PathIsInFolder, TheFolderItselfOrBelowItNeverANameThatOnlyStartsAlike) {
  test::TempDrive drive('D');
  drive.Write("mc1/sleep", "x");
  // The folder side is made comparable too, so the .. and the trailing backslash do not matter.
  EXPECT_TRUE(PathIsInFolder("D:\\mc1\\sleep", "D:\\mc1\\..\\mc1\\"));
  EXPECT_TRUE(PathIsInFolder("d:\\MC1\\sub\\a.exe", "D:\\mc1"));
  EXPECT_TRUE(PathIsInFolder("D:\\mc1", "D:\\mc1\\"));
  EXPECT_TRUE(PathIsInFolder("D:\\a.exe", "D:\\"));
  EXPECT_FALSE(PathIsInFolder("D:\\mc10\\sleep", "D:\\mc1\\"));
  EXPECT_FALSE(PathIsInFolder("E:\\D:\\mc1\\sleep", "D:\\mc1\\"));
  EXPECT_FALSE(PathIsInFolder("", "D:\\mc1\\"));
  EXPECT_FALSE(PathIsInFolder("D:\\mc1\\sleep", ""));
}

TEST(WithTrailingBackslash, AppendsOnlyWhenTheLastCharacterIsNotABackslash) {
  EXPECT_EQ(WithTrailingBackslash("D:\\Mir"), "D:\\Mir\\");
  EXPECT_EQ(WithTrailingBackslash("D:\\Mir\\"), "D:\\Mir\\");
  EXPECT_EQ(WithTrailingBackslash(""), "");
  // The last character's second byte in GBK is 0x5C: it still needs its backslash.
  const std::string folder = "D:\\" + GbkToUtf8("\x81\x5C");
  EXPECT_EQ(Utf8ToGbk(WithTrailingBackslash(folder)), "D:\\\x81\x5C\\");
}

TEST(ChooseToolDir, PrefersOverrideThenWritableExecutableFolderThenDataHome) {
  test::TempDir dir;
  ::setenv("QX_TOOL_DIR", (dir.path() + "/tool/").c_str(), 1);
  EXPECT_EQ(ChooseToolDir(dir.path()), dir.path() + "/tool");
  ::unsetenv("QX_TOOL_DIR");
  // Without the override, the executable folder given is used when it can be written.
  EXPECT_EQ(ChooseToolDir(dir.path()), dir.path());
  ::setenv("XDG_DATA_HOME", (dir.path() + "/data").c_str(), 1);
  // A folder that does not exist falls back to XDG_DATA_HOME with the tool's own folder name
  // appended.
  EXPECT_EQ(ChooseToolDir(dir.path() + "/no-such-folder"), dir.path() + "/data/QX综合工具");
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace qx
