// Kind detection: GOM and GEE by their folders, the other kinds by the first executable
// below the folder, in sorted full-path order, that tells.
#include <gtest/gtest.h>

#include <filesystem>

#include "microclient/micro_kind.h"
#include "support/micro_clients.h"

namespace qx {
namespace {

// The name is relative to the folder M on the temporary drive.
struct File {
  const char* name;
  std::u16string description;  // empty: not a PE image
};

struct KindCase {
  const char* label;
  std::vector<File> files;
  const char* expected;
};

class DetectKindTable : public testing::TestWithParam<KindCase> {};

// .keep makes M exist even when a case has no files. Files without a description get only the
// bytes "MZ".
TEST_P(DetectKindTable, FirstDecidingExecutableOrFolders) {
  test::TempDrive drive;
  drive.Write("M/.keep", "");
  for (const File& file : GetParam().files)
    drive.Write(std::string("M/") + file.name,
                file.description.empty() ? std::string("MZ") : test::ExecutableDescribed(file.description));
  EXPECT_EQ(DetectKind("D:\\M\\"), GetParam().expected);
  EXPECT_EQ(DetectKind("D:\\M"), GetParam().expected) << "without the trailing backslash";
}

// The comparison is by full path: "D:\M\A\server.exe" sorts before "D:\M\MirPatchSvr.exe", and "z"
// sorts after it. In Mir\server.exe the backslash sorts after "P", so MirPatchSvr.exe decides. GOM
// needs both of its folders and wins over GEE. A description decides before a name, and its case
// counts. The .exe extension and the MirPatchSvr name match in any case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DetectKindTable,
    testing::Values(
        KindCase{"GomBeforeGee", {{"UpdateServer/a.ini"}, {"UpdateGate/a.ini"}, {"微端程序/a"}, {"微端网关/a"}}, "GOM"},
        KindCase{"Gee", {{"微端程序/a"}, {"微端网关/a"}, {"x/MirPatchSvr.exe"}}, "GEE"},
        KindCase{"OneGomFolderIsNotGom", {{"UpdateServer/a.ini"}}, "未知"},
        KindCase{"SubFolderSortsFirst", {{"A/server.exe", u"WdClientServer"}, {"MirPatchSvr.exe"}}, "996"},
        KindCase{"TopFileSortsFirst", {{"z/server.exe", u"WdClientServer"}, {"MirPatchSvr.exe"}}, "BLUE"},
        KindCase{"BackslashSortsAfterUpperCase", {{"Mir/server.exe", u"WdClientServer"}, {"MirPatchSvr.exe"}}, "BLUE"},
        KindCase{"DescriptionBeforeName", {{"MirPatchSvr.exe", u"游戏微端服务器"}}, "LEG"},
        KindCase{"LaterFileDecides", {{"a.exe", u"Other"}, {"b.EXE", u"游戏轻端下载程序"}}, "HEG"},
        KindCase{"DescriptionCaseCounts", {{"a.exe", u"wdclientserver"}}, "未知"},
        KindCase{"NameCaseDoesNot", {{"bin/MIRPATCHSVR.Exe"}}, "BLUE"},
        KindCase{"OnlyExecutables", {{"MirPatchSvr.dll"}, {"a.exe.bak", u"WdClientServer"}}, "未知"},
        KindCase{"Empty", {}, "未知"}),
    [](const auto& info) { return info.param.label; });

// Both a folder that does not exist and an empty path give 未知 instead of an error.
TEST(DetectKind, MissingFolderAndEmptyTextAreUnknown) {
  test::TempDrive drive;
  EXPECT_EQ(DetectKind("D:\\nowhere\\"), "未知");
  EXPECT_EQ(DetectKind(""), "未知");
}

// The link to z is not followed, so x.exe appears only once. Byte order puts "A\c.exe" before
// "a.EXE", and readme.txt is left out.
TEST(ExecutablesBelow, FullPathsInGbkOrderWithoutFollowingFolderLinks) {
  test::TempDrive drive;
  for (const char* name : {"M/b.exe", "M/中/a.exe", "M/A/c.exe", "M/a.EXE", "M/readme.txt", "M/z/y/x.exe"})
    drive.Write(name, "MZ");
  std::filesystem::create_directory_symlink(drive / "M/z", drive / "M/link");
  // "中" is 0xD6D0 in GBK: after every ASCII name.
  EXPECT_EQ(ExecutablesBelow("D:\\M"), (std::vector<std::string>{"D:\\M\\A\\c.exe", "D:\\M\\a.EXE", "D:\\M\\b.exe",
                                                                 "D:\\M\\z\\y\\x.exe", "D:\\M\\中\\a.exe"}));
}

// A description must match exactly, so a trailing space fails. The name is taken from the last
// part of the path and must be MirPatchSvr.exe in any case. MirPatchSvr2.exe does not match.
TEST(KindOfExecutable, DescriptionsExactlyThenTheName) {
  EXPECT_EQ(KindOfExecutable("WdClientServer", "x.exe"), "996");
  EXPECT_EQ(KindOfExecutable("游戏微端服务器", "x.exe"), "LEG");
  EXPECT_EQ(KindOfExecutable("游戏轻端下载程序", "x.exe"), "HEG");
  EXPECT_EQ(KindOfExecutable("", "D:\\a\\mIrPaTcHsVr.exe"), "BLUE");
  EXPECT_EQ(KindOfExecutable("WdClientServer ", "MirPatchSvr2.exe"), std::nullopt);
}

}  // namespace
}  // namespace qx
