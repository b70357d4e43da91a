/*
 * Tests the extension-tool functions against a temporary tool folder that has a 扩展功能 subfolder.
 * ListExtensionTools lists and sorts program and shortcut files, StartTool hands one of them to a
 * program starter with the server folder as its argument, and AddToolShortcut writes a shortcut
 * into that subfolder. Most tests use a fake starter and a fake registry that record each call. A
 * few use the real Linux starter, the XDG shell and the launch planner, so that a shortcut one
 * call writes is read back by another.
 */
#include "tool/extension_tools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/platform/fake/fake_program_starter.h"
#include "common/platform/fake/fake_services.h"
#include "common/platform/linux/linux_program_starter.h"
#include "common/platform/linux/program_launch.h"
#include "common/platform/linux/xdg_shell.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Start = test::FakeProgramStarter::Start;

// A tool folder ToolDir\扩展功能 with the given files.
class ToolFolderTest : public testing::Test {
 protected:
  // Writes a file into the tool subfolder. The content defaults to an MZ start, and callers pass
  // "" when the content does not matter to the test.
  void Tool(const std::string& name, const std::string& bytes = "MZ") { tool.Write("扩展功能/" + name, bytes); }
  std::string Dir() const { return tool.path(); }

  // Each test gets a fresh folder. It also gets a starter that records every Start (program,
  // arguments, working folder) and can be set to fail, and a registry that keeps written strings
  // in a map.
  test::TempDir tool;
  test::FakeProgramStarter starter;
  test::FakeRegistry registry;
};

// Extensions .exe, .lnk and .desktop match in any case (工具.EXE, Z.Lnk). The names x.exe.txt and a
// bare exe do not match. Sorting is bytewise, so Z comes before a and the UTF-8 name comes last.
TEST_F(ToolFolderTest, OneSortedListOfProgramsAndShortcutsDirectlyInTheFolder) {
  for (const char* name :
       {"b.exe", "a.lnk", "a.exe", "c.desktop", "x.exe.txt", "readme.txt", "工具.EXE", "Z.Lnk", "exe", "sub/d.exe"})
    Tool(name);
  // A folder whose name ends in .exe must not be listed.
  fs::create_directories(tool / "扩展功能/y.exe");
  // A symlink to nothing is left out, so an entry is judged by its target.
  fs::create_symlink(tool / "nowhere.exe", tool / "扩展功能/dangling.exe");
  EXPECT_EQ(ListExtensionTools(Dir()), (Names{"Z.Lnk", "a.exe", "a.lnk", "b.exe", "c.desktop", "工具.EXE"}))
      << "x.exe.txt, the folder y.exe, a link to nothing and sub-folders are no tools";
}

// A missing folder gives an empty list, not an error. Then 3000 empty files, alternating .exe and
// .lnk, show that nothing caps or unsorts a large listing.
TEST_F(ToolFolderTest, AMissingFolderListsNothingAndThousandsAreAllListed) {
  EXPECT_TRUE(ListExtensionTools(Dir()).empty());
  for (int i = 0; i < 3000; ++i) Tool("tool" + std::to_string(i) + (i % 2 ? ".lnk" : ".exe"), "");
  const Names names = ListExtensionTools(Dir());
  ASSERT_EQ(names.size(), 3000u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// A program gets the server folder as one argument, blanks included, and runs in the tool
// subfolder. A .desktop file gets an empty working folder, so its own is used. An empty server
// folder means no argument at all.
TEST_F(ToolFolderTest, StartsWithTheServerFolderAsOneArgumentInTheToolFolder) {
  Tool("MapEdit.exe");
  Tool("Edit.desktop", "[Desktop Entry]\nExec=run\n");
  const ToolStartOutcome started = StartTool(Dir(), "MapEdit.exe", "D:\\My Mir\\", starter, &registry);
  EXPECT_EQ(started.result, ToolStart::kStarted);
  EXPECT_EQ(started.notice, "");
  EXPECT_EQ(StartTool(Dir(), "Edit.desktop", "D:\\My Mir\\", starter, &registry).result, ToolStart::kStarted);
  EXPECT_EQ(StartTool(Dir(), "MapEdit.exe", "", starter, &registry).result, ToolStart::kStarted);
  EXPECT_EQ(starter.started,
            (std::vector<Start>{{Dir() + "\\扩展功能\\MapEdit.exe", {"D:\\My Mir\\"}, Dir() + "\\扩展功能"},
                                {Dir() + "\\扩展功能\\Edit.desktop", {"D:\\My Mir\\"}, ""},
                                {Dir() + "\\扩展功能\\MapEdit.exe", {}, Dir() + "\\扩展功能"}}))
      << "a shortcut keeps its own working folder; no server folder, no argument";
  EXPECT_TRUE(registry.strings.empty());
}

// Only this tool name makes StartTool store the server folder under a fixed local-machine key
// before starting. With an empty folder nothing is written, but the tool still starts.
TEST_F(ToolFolderTest, TheDatabaseEditorGetsTheFolderInItsRegistryValue) {
  Tool("无极数据库编辑器.exe");
  EXPECT_EQ(StartTool(Dir(), "无极数据库编辑器.exe", "", starter, &registry).result, ToolStart::kStarted);
  EXPECT_TRUE(registry.strings.empty()) << "no folder, nothing written";
  EXPECT_EQ(StartTool(Dir(), "无极数据库编辑器.exe", "D:\\Mir\\", starter, &registry).result, ToolStart::kStarted);
  const test::FakeRegistry::Key key{RegistryRoot::kLocalMachine, "SOFTWARE\\Wow6432Node\\无极数据库编辑器4.0_扩展功能",
                                    "版本路径"};
  EXPECT_EQ(registry.strings, (std::map<test::FakeRegistry::Key, std::string>{{key, "D:\\Mir\\"}}));
  EXPECT_EQ(starter.started.back().arguments, Names{"D:\\Mir\\"});
}

// A missing name, or a folder named like a program, gives kMissing. A separator, .. or a drive
// colon gives kUnsafeName. None of these reaches the starter. A starter failure gives kFailed,
// with the starter's message kept in reason.
TEST_F(ToolFolderTest, WhatCannotStartIsTold) {
  Tool("a.exe");
  fs::create_directories(tool / "扩展功能/y.exe");
  struct Case {
    const char* name;
    ToolStart result;
    const char* notice;
  } cases[] = {
      {"gone.exe", ToolStart::kMissing, "扩展功能\\gone.exe缺失"},
      {"y.exe", ToolStart::kMissing, "扩展功能\\y.exe缺失"},
      {"../a.exe", ToolStart::kUnsafeName, "工具名不能含有 \\ / : * ? \" < > | 或 .."},
      {"sub\\a.exe", ToolStart::kUnsafeName, "工具名不能含有 \\ / : * ? \" < > | 或 .."},
      {"D:a.exe", ToolStart::kUnsafeName, "工具名不能含有 \\ / : * ? \" < > | 或 .."},
  };
  for (const Case& c : cases) {
    const ToolStartOutcome outcome = StartTool(Dir(), c.name, "D:\\Mir\\", starter, &registry);
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_EQ(outcome.notice, c.notice) << c.name;
  }
  EXPECT_TRUE(starter.started.empty());

  starter.failure = "Wine is not installed (wine not found)";
  const ToolStartOutcome failed = StartTool(Dir(), "a.exe", "D:\\Mir\\", starter, &registry);
  EXPECT_EQ(failed.result, ToolStart::kFailed);
  EXPECT_EQ(failed.notice, "启动失败：a.exe");
  EXPECT_EQ(failed.reason, "Wine is not installed (wine not found)");
}

// The real starter parses the Exec line, so an unclosed quote fails and that message reaches
// reason.
TEST_F(ToolFolderTest, ABrokenShortcutReportsFailureThroughTheRealStarter) {
  Tool("Broken.desktop", "[Desktop Entry]\nType=Application\nExec=\"unclosed\n");
  linux_platform::LinuxProgramStarter real;
  const ToolStartOutcome outcome = StartTool(Dir(), "Broken.desktop", "D:\\Mir\\", real, &registry);
  EXPECT_EQ(outcome.result, ToolStart::kFailed);
  EXPECT_EQ(outcome.notice, "启动失败：Broken.desktop");
  EXPECT_NE(outcome.reason.find("unclosed quote"), std::string::npos) << outcome.reason;
}

// The shortcut is reported under a .LNK name but lands on disk as .desktop. Planning its launch
// with Z: mapped to / gives three argv entries: wine, the program path and the server folder.
TEST_F(ToolFolderTest, AnAddedProgramStartsFromItsShortcut) {
  tool.Write("Tools/MapEdit.exe", "MZ");
  linux_platform::XdgShell shell;
  const AddToolOutcome added = AddToolShortcut(Dir(), tool / "Tools/MapEdit.exe", shell);
  EXPECT_EQ(added.result, AddTool::kAdded);
  EXPECT_EQ(added.notice, "");
  EXPECT_EQ(added.shortcut, Dir() + "\\扩展功能\\MapEdit.LNK");
  EXPECT_EQ(ListExtensionTools(Dir()), Names{"MapEdit.desktop"}) << "a .LNK is a .desktop file here";

  const ToolStartOutcome started = StartTool(Dir(), "MapEdit.desktop", "D:\\My Mir\\", starter, &registry);
  ASSERT_EQ(started.result, ToolStart::kStarted);
  DriveMap wine;
  wine.Set('Z', "/");
  const Start& start = starter.started.back();
  const linux_platform::LaunchPlan plan =
      linux_platform::PlanLaunch(tool / "扩展功能/MapEdit.desktop", start.arguments, start.workingFolder, wine, wine);
  ASSERT_EQ(plan.argv.size(), 3u) << plan.error;
  EXPECT_EQ(plan.argv[0], "wine");
  EXPECT_EQ(plan.argv[1], tool / "Tools/MapEdit.exe");
  EXPECT_EQ(plan.argv[2], "D:\\My Mir\\") << "the server folder is one argument, blanks and all";
  EXPECT_EQ(plan.workingFolder, tool / "Tools") << "in the program's own folder";
}

// A program must be an existing file named .exe or carrying the execute right. A path containing a
// newline is refused, since it could add a line to the shortcut entry. Only the script reaches the
// fake shell.
TEST_F(ToolFolderTest, OnlyProgramsGetShortcuts) {
  tool.Write("Tools/x.exe.txt", "text");
  tool.Write("Tools/a\nExec=evil.exe", "MZ");
  tool.Write("Tools/script", "#!/bin/sh\n");
  ::chmod((tool / "Tools/script").c_str(), 0755);
  fs::create_directories(tool / "Tools/y.exe");
  test::FakeShell shell;
  struct Case {
    std::string program;
    AddTool result;
    const char* notice;
  } cases[] = {
      {"", AddTool::kNoChoice, "请选择支持命令行调用要创建快捷方式的工具"},
      {tool / "Tools/x.exe.txt", AddTool::kNotProgram, "不是EXE?"},
      {tool / "Tools/y.exe", AddTool::kNotProgram, "不是EXE?"},
      {tool / "Tools/gone.exe", AddTool::kNotProgram, "不是EXE?"},
      {tool / "Tools/script", AddTool::kAdded, ""},
      {tool / "Tools/a\nExec=evil.exe", AddTool::kUnsafePath, "程序路径不能含有换行或控制字符"},
  };
  for (const Case& c : cases) {
    const AddToolOutcome outcome = AddToolShortcut(Dir(), c.program, shell);
    EXPECT_EQ(outcome.result, c.result) << c.program;
    EXPECT_EQ(outcome.notice, c.notice) << c.program;
  }
  EXPECT_EQ(shell.shortcuts.size(), 1u) << "the program with the execute right counts too";
}

// A plain file in place of the tool subfolder makes writing the shortcut fail.
TEST_F(ToolFolderTest, AShortcutThatCannotBeWrittenIsTold) {
  tool.Write("Tools/MapEdit.exe", "MZ");
  tool.Write("扩展功能", "a file where the folder goes");
  linux_platform::XdgShell shell;
  const AddToolOutcome outcome = AddToolShortcut(Dir(), tool / "Tools/MapEdit.exe", shell);
  EXPECT_EQ(outcome.result, AddTool::kFailed);
  EXPECT_EQ(outcome.notice, "创建快捷方式失败");
}

}  // namespace
}  // namespace qx
