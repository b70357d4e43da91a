/*
 * Checks the disclaimer dialog on its own and inside the start-up sequence. The first test finds
 * the text box and buttons by objectName. A parameterised test maps four ways of leaving the modal
 * dialog to a DisclaimerAnswer. The start-up fixture runs RunStartup with a NoMachine stub whose
 * executable sits in a temporary folder. An accepted text is written there, and a second run must
 * find that file without showing the dialog.
 */
#include "app/ui/disclaimer_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "app/disclaimer.h"
#include "common/text/gbk.h"
#include "common/ui/qt_text.h"
#include "gui_test_support.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::Control;

TEST(DisclaimerDialog, ShowsTheSixClausesAndTheTwoButtons) {
  DisclaimerDialog dialog(ToQ(DisclaimerText()));
  EXPECT_EQ(dialog.objectName(), "免责窗口");
  QString shown = Control<QPlainTextEdit>(&dialog, "编辑框EX1")->toPlainText();
  // The edit box holds LF line ends; turning them back into CRLF must give the source text byte
  // for byte.
  EXPECT_EQ(FromQ(shown.replace("\n", "\r\n")), DisclaimerText());
  EXPECT_EQ(Control<QPushButton>(&dialog, "按钮EX1")->text(), "同意");
  EXPECT_EQ(Control<QPushButton>(&dialog, "按钮EX2")->text(), "退出");
}

// name becomes the test-name suffix, leave acts on the open dialog, and answer is the result the
// run must report.
struct LeaveCase {
  const char* name;
  std::function<void(QWidget*)> leave;
  DisclaimerAnswer answer;
};

class DisclaimerLeaving : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(DisclaimerLeaving, ReportsHowTheDialogWasLeft) {
  // WhenModal is armed before RunDisclaimerDialog because that call blocks in the modal loop until
  // the queued closure answers the dialog.
  test::WhenModal(GetParam().leave);
  const DisclaimerResult result = RunDisclaimerDialog(DisclaimerText());
  EXPECT_EQ(result.answer, GetParam().answer);
  // shownText carries the text only when accepted; refusing or closing gives an empty string.
  EXPECT_EQ(result.shownText, GetParam().answer == DisclaimerAnswer::Accepted ? DisclaimerText() : "");
}

// Escape rejects a dialog just as closing its frame does, so both cases expect Closed rather than
// Refused.
INSTANTIATE_TEST_SUITE_P(
    Ways, DisclaimerLeaving,
    ::testing::Values(
        LeaveCase{"Agree", [](QWidget* d) { Control<QPushButton>(d, "按钮EX1")->click(); }, DisclaimerAnswer::Accepted},
        LeaveCase{"Quit", [](QWidget* d) { Control<QPushButton>(d, "按钮EX2")->click(); }, DisclaimerAnswer::Refused},
        LeaveCase{"FrameClose", [](QWidget* d) { d->close(); }, DisclaimerAnswer::Closed},
        LeaveCase{"Escape", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, DisclaimerAnswer::Closed}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The start-up with the real dialog: agreeing writes the file the next start looks for.
class NoMachine : public StartupSystem {
 public:
  // Every platform hook answers with a fixed value, so start-up never moves, restarts or defers to
  // another instance. ToolDirFor hands back its folder, and the test finds the file in tool, the
  // executable's folder.
  explicit NoMachine(std::string exe) : exe_(std::move(exe)) {}
  bool EnableModernTls() override { return true; }
  std::string ExecutablePath() override { return exe_; }
  std::string ToolDirFor(const std::string& folder) override { return folder; }
  std::string DesktopFolder() override { return {}; }
  bool MoveProgram(const std::string&, const std::string&) override { return false; }
  bool RestartFrom(const std::string&) override { return false; }
  bool ClaimInstance(const std::string&) override { return true; }
  bool ActivateRunningInstance(const std::string&) override { return false; }
  bool ArchiverAvailable() override { return true; }

 private:
  std::string exe_;
};

class DisclaimerStartup : public ::testing::Test {
 protected:
  // The real dialog replaces whatever showDisclaimer holds by default, so WhenModal has a dialog
  // to answer.
  DisclaimerStartup() { hooks.showDisclaimer = RunDisclaimerDialog; }

  StartupEnd Run(ToolValues& values) { return RunStartup(machine, ui, hooks, values); }

  test::TempDir tool;
  NoMachine machine{tool / "qx-gui"};
  test::ScriptedUi ui;
  StartupHooks hooks;
};

TEST_F(DisclaimerStartup, AgreeingWritesTheFileTheNextStartLooksFor) {
  ToolValues values;
  test::WhenModal([](QWidget* d) { Control<QPushButton>(d, "按钮EX1")->click(); });
  EXPECT_EQ(Run(values), StartupEnd::OpenMainWindow);
  // The file holds the GBK encoding of the disclaimer text.
  EXPECT_EQ(tool.Read("QX免责声明.txt"), Utf8ToGbk(DisclaimerText()));

  // For the second run, the hook fails the test if it is called at all; the existing file must
  // skip the dialog and still set disclaimerAccepted.
  hooks.showDisclaimer = [](const std::string&) {
    ADD_FAILURE() << "the disclaimer file exists: no dialog";
    return DisclaimerResult{};
  };
  ToolValues again;
  EXPECT_EQ(Run(again), StartupEnd::OpenMainWindow);
  EXPECT_TRUE(again.disclaimerAccepted);
}

TEST_F(DisclaimerStartup, ClosingTheFrameEndsWithoutAFile) {
  ToolValues values;
  test::WhenModal([](QWidget* d) { d->close(); });
  // Leaving by the frame ends the process, and nothing is written to the tool folder.
  EXPECT_EQ(Run(values), StartupEnd::EndProcess);
  EXPECT_FALSE(std::filesystem::exists(tool / "QX免责声明.txt"));
}

}  // namespace
}  // namespace qx
