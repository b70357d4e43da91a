/*
 * Tests RunStartup with a scripted StartupSystem that logs every call. This fixes the order of the
 * steps and how start-up ends: claiming the single instance, relocating a program started from the
 * desktop, checking the archiver, reading the notice and showing the disclaimer unless its file
 * exists. Also checks PlanRelocation, EnsureSingleInstance and the disclaimer text.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/disclaimer.h"
#include "common/text/gbk.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

// A machine for start-up that records each step and answers from its fields.
class ScriptedSystem : public StartupSystem {
 public:
  // Each override logs its step through the comma operator, then returns its scripted answer.
  bool EnableModernTls() override { return Step("tls"), true; }
  std::string ExecutablePath() override { return Step("exe"), exePath; }
  std::string ToolDirFor(const std::string& exeFolder) override { return Step("tooldir"), exeFolder; }
  std::string DesktopFolder() override { return Step("desktop"), desktop; }
  bool MoveProgram(const std::string& from, const std::string& to) override {
    Step("move " + from + " -> " + to);
    return moveWorks;
  }
  bool RestartFrom(const std::string& program) override { return Step("restart " + program), true; }
  bool ClaimInstance(const std::string& name) override { return Step("claim " + name), !otherInstance; }
  bool ActivateRunningInstance(const std::string& name) override { return Step("activate " + name), true; }
  bool ArchiverAvailable() override { return Step("archiver"), archiver; }

  void Step(const std::string& step) { steps.push_back(step); }

  std::string exePath;
  std::string desktop = "/nowhere/Desktop";
  bool moveWorks = true;
  bool otherInstance = false;
  bool archiver = true;
  std::vector<std::string> steps;
};

using Steps = std::vector<std::string>;

class Startup : public ::testing::Test {
 protected:
  // ToolDirFor returns the folder unchanged, so the temporary folder is the tool folder.
  void SetUp() override { system.exePath = tool / "qx-gui"; }

  StartupEnd Run() {
    // Both hooks also log a step, so the notice and the disclaimer appear in steps.
    hooks.readRemoteNotice = [this](const ToolValues&, UiPort&) { system.Step("notice"); };
    hooks.showDisclaimer = [this](const std::string& text) {
      system.Step("disclaimer");
      shownDisclaimer = text;
      return disclaimerResult;
    };
    return RunStartup(system, ui, hooks, values);
  }

  test::TempDir tool;
  ScriptedSystem system;
  test::ScriptedUi ui;
  StartupHooks hooks;
  ToolValues values;
  DisclaimerResult disclaimerResult;
  std::string shownDisclaimer;
};

TEST_F(Startup, AcceptedDisclaimerRunsEveryStepInOrderAndWritesTheFile) {
  disclaimerResult = {DisclaimerAnswer::Accepted, DisclaimerText()};
  EXPECT_EQ(Run(), StartupEnd::OpenMainWindow);
  EXPECT_EQ(system.steps,
            (Steps{"tls", "exe", "tooldir", "desktop", "claim QX综合工具", "archiver", "notice", "disclaimer"}));
  EXPECT_EQ(values.exeName, "qx-gui");
  EXPECT_EQ(values.toolDir, tool.path());
  EXPECT_TRUE(values.disclaimerAccepted);
  EXPECT_EQ(shownDisclaimer, DisclaimerText());
  // The accepted text is written to the disclaimer file converted to GBK.
  EXPECT_EQ(tool.Read("QX免责声明.txt"), Utf8ToGbk(DisclaimerText()));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Startup, DisclaimerLeftWithoutAcceptingEndsTheProcessAndWritesNothing) {
  for (DisclaimerAnswer answer : {DisclaimerAnswer::Refused, DisclaimerAnswer::Closed}) {
    disclaimerResult = {answer, DisclaimerText()};
    EXPECT_EQ(Run(), StartupEnd::EndProcess);
    EXPECT_FALSE(values.disclaimerAccepted);
    // Refusing and closing are both treated as not accepting. The process ends and no file is
    // written.
    EXPECT_FALSE(std::filesystem::exists(tool / "QX免责声明.txt"));
  }
}

TEST_F(Startup, DisclaimerFileOfAnyContentSkipsTheWindow) {
  tool.Write("QX免责声明.txt", "");
  EXPECT_EQ(Run(), StartupEnd::OpenMainWindow);
  EXPECT_TRUE(values.disclaimerAccepted);
  // A file of any content, even an empty one, counts as accepted. The notice is then the last
  // step, and the disclaimer hook never runs.
  EXPECT_EQ(system.steps.back(), "notice");
}

TEST_F(Startup, SecondInstanceSaysSoActivatesTheFirstAndEnds) {
  system.otherInstance = true;
  EXPECT_EQ(Run(), StartupEnd::EndProcess);
  EXPECT_EQ(ui.messages, (Steps{"友情提醒:: 重复运行"}));
  // A duplicate start stops right after the activate call, with no archiver check, notice or
  // disclaimer.
  EXPECT_EQ(system.steps, (Steps{"tls", "exe", "tooldir", "desktop", "claim QX综合工具", "activate QX综合工具"}));
}

TEST_F(Startup, StartedFromTheDesktopMovesAndRestarts) {
  // A trailing slash on the desktop path still matches. The program is moved into a newly created
  // subfolder and restarted from there, and this process ends.
  system.desktop = tool.path() + "/";
  EXPECT_EQ(Run(), StartupEnd::EndProcess);
  const std::string target = tool.path() + "\\QX综合工具\\qx-gui";
  EXPECT_EQ(system.steps, (Steps{"tls", "exe", "tooldir", "desktop", "move " + tool.path() + "\\qx-gui -> " + target,
                                 "restart " + target}));
  EXPECT_TRUE(std::filesystem::is_directory(tool / "QX综合工具"));
}

TEST_F(Startup, AMoveThatFailsKeepsRunningFromTheDesktop) {
  system.desktop = tool.path();
  system.moveWorks = false;
  tool.Write("QX免责声明.txt", "");
  EXPECT_EQ(Run(), StartupEnd::OpenMainWindow);
  // The eight steps are tls, exe, tooldir, desktop, the move, claim, archiver and notice.
  EXPECT_EQ(system.steps.size(), 8u);  // the move, then every later step
}

TEST_F(Startup, MissingArchiverIsReportedAndTheStartGoesOn) {
  system.archiver = false;
  tool.Write("QX免责声明.txt", "");
  EXPECT_EQ(Run(), StartupEnd::OpenMainWindow);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("p7zip-full"), std::string::npos);
}

TEST_F(Startup, UnwritableToolDirSaysWhereAndStillStarts) {
  tool.Write("file", "");
  // A regular file stands where the tool folder would be, so writing the disclaimer file fails.
  // Start-up goes on with one message naming that path.
  system.exePath = tool / "file/qx-gui";
  disclaimerResult = {DisclaimerAnswer::Accepted, DisclaimerText()};
  EXPECT_EQ(Run(), StartupEnd::OpenMainWindow);
  EXPECT_TRUE(values.disclaimerAccepted);
  ASSERT_EQ(ui.messages.size(), 1u);  // one message, naming the folder
  EXPECT_NE(ui.messages[0].find(tool / "file"), std::string::npos);
}

struct RelocationCase {
  const char* name;
  const char* toolDir;
  const char* desktop;
  bool moves;
};

class Relocation : public ::testing::TestWithParam<RelocationCase> {};

// A plan exists only when the tool folder equals the desktop, ignoring a trailing slash. A
// subfolder, a name sharing the prefix or an empty desktop gives no plan.
TEST_P(Relocation, OnlyTheDesktopFolderItselfMoves) {
  const auto plan = PlanRelocation(GetParam().toolDir, GetParam().desktop, "QX综合工具", "qx.exe");
  ASSERT_EQ(plan.has_value(), GetParam().moves);
  if (plan) {
    EXPECT_EQ(plan->to, "/home/u/Desktop\\QX综合工具\\qx.exe");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, Relocation,
    ::testing::Values(RelocationCase{"Desktop", "/home/u/Desktop", "/home/u/Desktop", true},
                      RelocationCase{"DesktopWithSlash", "/home/u/Desktop", "/home/u/Desktop/", true},
                      RelocationCase{"SubFolderOfDesktop", "/home/u/Desktop/tools", "/home/u/Desktop", false},
                      RelocationCase{"OtherFolder", "/opt/qx", "/home/u/Desktop", false},
                      RelocationCase{"SamePrefix", "/home/u/Desktop2", "/home/u/Desktop", false},
                      RelocationCase{"NoDesktop", "/home/u/Desktop", "", false}),
    [](const ::testing::TestParamInfo<RelocationCase>& info) { return std::string(info.param.name); });

TEST(EnsureSingleInstance, DefaultMessageAndNoActivationWhenNotAsked) {
  ScriptedSystem system;
  system.otherInstance = true;
  test::ScriptedUi ui;
  // An empty message falls back to a default text after the title. false skips the activate call.
  EXPECT_FALSE(EnsureSingleInstance(system, ui, "X", "", "T", false));
  EXPECT_EQ(ui.messages, (Steps{"T: 对不起,该进程已打开!"}));
  EXPECT_EQ(system.steps, (Steps{"claim X"}));
}

TEST(Disclaimer, SixClausesWithEmptyLinesBetween) {
  const std::string& text = DisclaimerText();
  std::vector<std::string> clauses;
  // The text is split on double CRLF. substr with npos takes the rest of the text as the last
  // clause.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n\r\n", start);
    clauses.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 4;
  }
  ASSERT_EQ(clauses.size(), 6u);
  EXPECT_EQ(clauses[0], "一. 本软件完全出于个人兴趣爱好，由本人在业余时间开发。");
  // The fifth clause ends with a full stop and a space.
  EXPECT_EQ(clauses[4].substr(clauses[4].size() - 2), ". ");
  EXPECT_EQ(clauses[5], "六. 以上内容，本人保留最终解释权。");
}

}  // namespace
}  // namespace qx
