/*
 * Tests listing and starting the programs in the tool folder's extension subfolder, and the
 * navigation entries built from them. Listing keeps only regular files lying directly in that
 * folder whose extension matches a program pattern in any letter case. The matches are sorted as
 * strings. Starting goes through a ProgramStarter, and a failure to start becomes a UI notice.
 */
#include "app/extension_programs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/navigation.h"
#include "common/platform/fake/fake_program_starter.h"
#include "common/platform/linux/linux_program_starter.h"
#include "common/platform/linux/xdg_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using Names = std::vector<std::string>;

TEST(ExtensionPrograms, BothPatternsAreCollectedThenSorted) {
  test::TempDir tool;
  for (const char* name : {"b.exe", "a.lnk", "a.exe"}) tool.Write(std::string("扩展功能/") + name, "");
  // a.exe comes before a.lnk and b.exe after it. This shows that the sort runs on all gathered
  // names, not pattern by pattern.
  EXPECT_EQ(ListExtensionPrograms(tool.path()), (Names{"a.exe", "a.lnk", "b.exe"}));
}

TEST(ExtensionPrograms, OnlyProgramFilesDirectlyInTheFolder) {
  test::TempDir tool;
  for (const char* name : {"工具.EXE", "Z.Lnk", "readme.txt", "c.exe.bak", "exe", "sub/d.exe"})
    tool.Write(std::string("扩展功能/") + name, "");
  // A directory named like a program is skipped, and so are files in subfolders, other extensions,
  // a bare exe and c.exe.bak.
  std::filesystem::create_directories(tool / "扩展功能/folder.exe");
  EXPECT_EQ(ListExtensionPrograms(tool.path()), (Names{"Z.Lnk", "工具.EXE"}));
}

TEST(ExtensionPrograms, ShortcutsMadeOnThisSystemAreListed) {
  test::TempDir tool;
  tool.Write("Tools/MapEdit.exe", "");
  tool.Write("扩展功能/a.exe", "");
  tool.Write("扩展功能/Hand.Desktop", "");
  linux_platform::XdgShell shell;
  ASSERT_TRUE(shell.CreateShortcut(tool / "Tools/MapEdit.exe", tool / "扩展功能/MapEdit.LNK", ""));
  // The .LNK made through XdgShell is expected to be listed as MapEdit.desktop. A .Desktop file
  // also counts as a program.
  EXPECT_EQ(ListExtensionPrograms(tool.path()), (Names{"Hand.Desktop", "MapEdit.desktop", "a.exe"}));
}

TEST(ExtensionPrograms, StartGoesThroughTheStarterInTheProgramsOwnFolder) {
  test::TempDir tool;
  tool.Write("扩展功能/工具.exe", "");
  tool.Write("扩展功能/MapEdit.desktop", "");
  test::FakeProgramStarter starter;
  test::ScriptedUi ui;
  EXPECT_TRUE(StartExtensionProgram(tool.path(), "工具.exe", {"D:\\Mir\\"}, starter, ui));
  EXPECT_TRUE(StartExtensionProgram(tool.path(), "MapEdit.desktop", {}, starter, ui));
  EXPECT_FALSE(StartExtensionProgram(tool.path(), "gone.exe", {}, starter, ui)) << "a vanished file is ignored";
  using Start = test::FakeProgramStarter::Start;
  // Each path is the tool path joined with backslashes, and the arguments are passed through
  // unchanged.
  EXPECT_EQ(starter.started, (std::vector<Start>{{tool.path() + "\\扩展功能\\工具.exe", {"D:\\Mir\\"}, ""},
                                                 {tool.path() + "\\扩展功能\\MapEdit.desktop", {}, ""}}));
  EXPECT_TRUE(ui.notices.empty());

  // Setting failure makes the starter fail, which gives one notice naming the file. The vanished
  // file earlier gave no notice.
  starter.failure = "not executable";
  EXPECT_FALSE(StartExtensionProgram(tool.path(), "工具.exe", {}, starter, ui));
  EXPECT_EQ(ui.notices, (Names{"无法启动：工具.exe"}));
}

TEST(ExtensionPrograms, AWindowsShortcutCannotStartAndSaysSo) {
  test::TempDir tool;
  tool.Write("扩展功能/Old.lnk", "L");
  linux_platform::LinuxProgramStarter starter;
  test::ScriptedUi ui;
  // With the real Linux starter, a .lnk file cannot be started, and the same notice is shown.
  EXPECT_FALSE(StartExtensionProgram(tool.path(), "Old.lnk", {}, starter, ui));
  EXPECT_EQ(ui.notices, (Names{"无法启动：Old.lnk"}));
}

TEST(ExtensionPrograms, MissingFolderGivesNothing) {
  test::TempDir tool;
  EXPECT_TRUE(ListExtensionPrograms(tool.path()).empty());
  EXPECT_EQ(NavigationEntries({}), PageEntries());
}

TEST(ExtensionPrograms, ThousandsOfFilesAreAllListedInOrder) {
  test::TempDir tool;
  std::filesystem::create_directories(tool / "扩展功能");
  for (int i = 0; i < 3000; ++i) {
    tool.Write("扩展功能/tool" + std::to_string(i) + (i % 2 ? ".lnk" : ".exe"), "");
    if (i % 3 == 0) tool.Write("扩展功能/note" + std::to_string(i) + ".txt", "");
  }
  const Names names = ListExtensionPrograms(tool.path());
  // Exactly 3000 programs are expected, with the 1000 .txt notes left out. tool0.exe sorts before
  // tool1 and tool10.
  ASSERT_EQ(names.size(), 3000u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names.front(), "tool0.exe");
}

TEST(Navigation, PageEntriesThenPrograms) {
  EXPECT_EQ(NavigationEntries({"a.exe", "b.lnk"}),
            (Names{"引擎配置", "微端管理", "文件同步", "目录管理", "a.exe", "b.lnk"}));
  // The root keeps its slashes, and the parts after it are joined with backslashes.
  EXPECT_EQ(ExtensionProgramPath("/opt/qx", "a.exe"), "/opt/qx\\扩展功能\\a.exe");
}

struct EntryCase {
  const char* text;
  NavigationKind kind;
  const char* target;
};

class EntryDispatch : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryDispatch, TextDecidesTheAction) {
  const NavigationAction action = ClassifyEntry(GetParam().text);
  EXPECT_EQ(action.kind, GetParam().kind);
  EXPECT_EQ(action.target, GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryDispatch,
                         ::testing::Values(EntryCase{"引擎配置", NavigationKind::OpenPage, "引擎配置"},
                                           EntryCase{"微端管理", NavigationKind::OpenPage, "微端管理"},
                                           EntryCase{"文件同步", NavigationKind::OpenPage, "文件同步"},
                                           EntryCase{"目录管理", NavigationKind::OpenPage, "引擎管理"},
                                           EntryCase{"显示", NavigationKind::ShowMainWindow, ""},
                                           EntryCase{"退出", NavigationKind::ExitProgram, ""},
                                           EntryCase{"引擎管理", NavigationKind::ExtensionProgram, "引擎管理"},
                                           EntryCase{"a.exe", NavigationKind::ExtensionProgram, "a.exe"}));

}  // namespace
}  // namespace qx
