// What starting a program runs: the argument vector for each kind of program, and the
// .desktop Exec line read as the desktop entry format has it.
#include "common/platform/linux/program_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/platform/linux/desktop_entry.h"
#include "support/temp_dir.h"

namespace qx::linux_platform {
namespace {

using Words = std::vector<std::string>;

// A failed split (nullopt) yields an empty list, the same as an Exec with no words, so the
// unclosed-quote failure is checked on its own below.
Words Texts(const std::optional<std::vector<ExecWord>>& words) {
  Words texts;
  if (words)
    for (const ExecWord& word : *words) texts.push_back(word.text);
  return texts;
}

// Only the [Desktop Entry] group is read: the comment and the action group's Exec are skipped.
// Blanks around '=' are trimmed, Name[zh_CN] does not replace Name, CRLF endings are accepted, and
// the first Exec wins.
TEST(DesktopEntry, KeysOfTheEntryGroupOnly) {
  const DesktopEntry entry = ParseDesktopEntry(
      "# made by hand\r\n[Desktop Entry]\r\nType = Application\r\nName[zh_CN]=工具\r\nName=Map Edit\r\n"
      "Exec=wine \"/srv/mir/My Tools/MapEdit.exe\"\\s--x\r\nExec=second\r\nPath=/srv/mir\r\n"
      "[Desktop Action new]\r\nExec=other\r\n");
  EXPECT_EQ(entry.type, "Application");
  EXPECT_EQ(entry.name, "Map Edit");
  EXPECT_EQ(entry.exec, "wine \"/srv/mir/My Tools/MapEdit.exe\" --x") << "\\s is a blank, the first Exec counts";
  EXPECT_EQ(entry.path, "/srv/mir");
}

TEST(DesktopEntry, ExecWordsFollowTheQuotingRules) {
  struct Case {
    const char* exec;
    Words words;
  } cases[] = {
      {"prog  a\tb", {"prog", "a", "b"}},
      {R"("/opt/my tools/run" "say \"hi\"" "\$HOME" "a\\b")", {"/opt/my tools/run", "say \"hi\"", "$HOME", "a\\b"}},
      {R"(prog "" x)", {"prog", "", "x"}},
      {R"(prog a\ b 'c d')", {"prog", "a b", "'c", "d'"}},
      {R"(prog "in\side")", {"prog", "in\\side"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(SplitExecWords(c.exec)), c.words) << c.exec;
  EXPECT_FALSE(SplitExecWords("prog \"open")) << "an unclosed quote";
}

TEST(DesktopEntry, ArgumentsTakeThePlaceOfTheFirstFileCode) {
  const DesktopEntry entry{"Application", "Edit", "", ""};
  const Words arguments = {"D:\\Mir\\", "two words"};
  struct Case {
    const char* exec;
    Words argv;
  } cases[] = {
      {"run %F", {"run", "D:\\Mir\\", "two words"}},
      {"run %u --then %f", {"run", "D:\\Mir\\", "two words", "--then"}},
      {"run %i %c %k", {"run", "Edit", "/e.desktop", "D:\\Mir\\", "two words"}},
      {"run", {"run", "D:\\Mir\\", "two words"}},
      {"run --dir=%f 100%%", {"run", "--dir=D:\\Mir\\", "100%"}},
      {"run \"%f\"", {"run", "%f", "D:\\Mir\\", "two words"}},
  };
  // The first file code (%F, %f, %u) takes all arguments as separate words, and later file codes
  // vanish. With none, the arguments are appended. A code inside a word takes only the first
  // argument; %c gives the name, %k the file path, %% a percent sign. A quoted "%f" stays literal.
  for (const Case& c : cases)
    EXPECT_EQ(ExpandExecWords(*SplitExecWords(c.exec), arguments, entry, "/e.desktop"), c.argv) << c.exec;
}

// Only the last path component's extension counts, so a folder named a.exe still gives a native
// program; letter case is ignored.
TEST(ProgramLaunch, KindByExtensionWithoutLetterCase) {
  EXPECT_EQ(KindOfProgram("/a/M2Server.EXE"), ProgramKind::kWindowsProgram);
  EXPECT_EQ(KindOfProgram("/a/start.Bat"), ProgramKind::kBatchFile);
  EXPECT_EQ(KindOfProgram("/a/start.cmd"), ProgramKind::kBatchFile);
  EXPECT_EQ(KindOfProgram("/a/MapEdit.desktop"), ProgramKind::kDesktopEntry);
  EXPECT_EQ(KindOfProgram("/a/MapEdit.LNK"), ProgramKind::kWindowsShortcut);
  EXPECT_EQ(KindOfProgram("/a.exe/run"), ProgramKind::kNative);
  EXPECT_EQ(KindOfProgram("/a/run.sh"), ProgramKind::kNative);
}

TEST(ProgramLaunch, WineGetsTheDriveFormOnlyWhereItsDriveIsTheSameFolder) {
  test::TempDir root;
  DriveMap tool;
  tool.Set('D', root.path());
  DriveMap sameWine;
  sameWine.Set('D', root.path() + "/");
  sameWine.Set('Z', "/");
  DriveMap otherWine;
  otherWine.Set('Z', "/");
  const std::string program = root / "Mir/Mir200/M2Server.exe";
  EXPECT_EQ(WineProgramPath(program, tool, sameWine), "D:\\Mir\\Mir200\\M2Server.exe");
  EXPECT_EQ(WineProgramPath(program, tool, otherWine), program) << "Wine has no such D:";
  EXPECT_EQ(WineProgramPath("/elsewhere/x.exe", tool, sameWine), "/elsewhere/x.exe");
}

TEST(ProgramLaunch, BatchArgumentsTheInterpreterWouldReadAreRefused) {
  // An empty result means accepted. & and ^ pass in an argument with a blank but are refused
  // without one. Percent signs, double quotes and line breaks are refused even with a blank; $ and
  // ; are accepted.
  for (const char* fine : {"D:\\Mir\\", "two words", "a&b c", "", "x^y z", "semi;colon", "$(touch x)"})
    EXPECT_EQ(BatchArgumentProblem(fine), "") << fine;
  for (const char* refused : {"a&b", "x|y", "a>b", "say \"hi\"", "100% sure", "%PATH%", "^x", "a\nb"})
    EXPECT_NE(BatchArgumentProblem(refused), "") << refused;
}

class LaunchPlanTest : public ::testing::Test {
 protected:
  // Z: maps to the root, and Plan passes this one map as both the tool's drives and Wine's, so
  // every host path has a Z: form.
  LaunchPlanTest() { wine.Set('Z', "/"); }

  std::string Executable(const std::string& name, const std::string& text = "#!/bin/sh\n") {
    folder.Write(name, text);
    ::chmod((folder / name).c_str(), 0755);
    return folder / name;
  }
  LaunchPlan Plan(const std::string& program, const Words& arguments = {}, const std::string& cwd = {}) {
    return PlanLaunch(program, arguments, cwd, wine, wine);
  }

  test::TempDir folder;
  DriveMap wine;
};

TEST_F(LaunchPlanTest, EachKindOfProgram) {
  const std::string exe = Executable("tools/Map Edit.exe");
  LaunchPlan plan = Plan(exe, {"D:\\Mir\\", "a b"});
  std::string windowsForm = "Z:" + exe;
  std::replace(windowsForm.begin(), windowsForm.end(), '/', '\\');
  // A Windows program runs through wine under its Z: form; with no folder given, the plan works in
  // the program's own folder.
  EXPECT_EQ(plan.argv, (Words{"wine", windowsForm, "D:\\Mir\\", "a b"}));
  EXPECT_EQ(plan.workingFolder, folder / "tools") << "the program's own folder";

  const std::string script = Executable("run.sh");
  plan = Plan(script, {"x"}, folder / "tools");
  EXPECT_EQ(plan.argv, (Words{script, "x"}));
  EXPECT_EQ(plan.workingFolder, folder / "tools");

  folder.Write("MapEdit.desktop", "[Desktop Entry]\nType=Application\nExec=wine \"" + exe + "\" --map %f\nPath=/\n");
  plan = Plan(folder / "MapEdit.desktop", {"D:\\Mir\\"});
  // The host path in the Exec line is kept as written, %f takes the argument and Path= sets the
  // working folder.
  EXPECT_EQ(plan.argv, (Words{"wine", exe, "--map", "D:\\Mir\\"}));
  EXPECT_EQ(plan.workingFolder, "/");

  folder.Write("Old Tool.lnk", "L");
  plan = Plan(folder / "Old Tool.lnk", {"D:\\My Mir\\"});
  std::string shortcutForm = "Z:" + folder / "Old Tool.lnk";
  std::replace(shortcutForm.begin(), shortcutForm.end(), '/', '\\');
  EXPECT_EQ(plan.argv, (Words{"wine", "start", shortcutForm, "D:\\My Mir\\"}))
      << "Wine's start opens a Windows shortcut, the server folder one argument";
  EXPECT_EQ(plan.workingFolder, folder.path());
  plan = PlanLaunch(folder / "Old Tool.lnk", {}, {}, wine, DriveMap());
  // With no Wine drive covering the shortcut, wine start gets /unix and the host path instead of a
  // Z: form.
  EXPECT_EQ(plan.argv, (Words{"wine", "start", "/unix", folder / "Old Tool.lnk"})) << "no Wine drive for it";

  folder.Write("Direct.desktop", "[Desktop Entry]\nExec=\"" + exe + "\"\n");
  // This entry has no Path=, so the given folder is used; a .exe named directly by Exec still runs
  // through wine.
  plan = Plan(folder / "Direct.desktop", {"D:\\Mir\\"}, folder / "tools");
  ASSERT_EQ(plan.argv.size(), 3u) << plan.error;
  EXPECT_EQ(plan.argv[0], "wine") << "a Windows program named by the Exec line runs through Wine";
  EXPECT_EQ(plan.argv[2], "D:\\Mir\\");
  EXPECT_EQ(plan.workingFolder, folder / "tools");
}

TEST_F(LaunchPlanTest, WhatCannotBeStartedSaysWhy) {
  folder.Write("plain.txt", "x");
  folder.Write("Link.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org\n");
  folder.Write("Empty.desktop", "[Desktop Entry]\nType=Application\n");
  folder.Write("Broken.desktop", "[Desktop Entry]\nExec=\"run\n");
  const std::string bat = Executable("start.bat", "@echo off\r\n");
  struct Case {
    std::string program;
    Words arguments;
    std::string cwd;
    const char* reason;
  } cases[] = {
      {"", {}, {}, "program not found"},
      {folder / "missing.exe", {}, {}, "program not found"},
      {folder.path(), {}, {}, "a folder"},
      {folder / "plain.txt", {}, {}, "not executable"},
      {folder / "Link.desktop", {}, {}, "does not start a program"},
      {folder / "Empty.desktop", {}, {}, "no Exec line"},
      {folder / "Broken.desktop", {}, {}, "unclosed quote"},
      {bat, {"a&calc"}, {}, "batch file"},
      {Executable("run.sh"), {}, folder / "gone", "working folder not found"},
  };
  for (const Case& c : cases) {
    const LaunchPlan plan = Plan(c.program, c.arguments, c.cwd);
    EXPECT_TRUE(plan.argv.empty()) << c.program;
    // Every refusal leaves argv empty and names its reason in error, matched as a substring.
    EXPECT_NE(plan.error.find(c.reason), std::string::npos) << c.program << ": " << plan.error;
  }
}

}  // namespace
}  // namespace qx::linux_platform
