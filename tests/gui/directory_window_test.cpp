/*
 * Drives a DirectoryWindow over a temporary D: drive, checking that the installation tree, the
 * guide list and the tool page react to clicks and drops. Each test opens the window through the
 * fixture's Open, which passes the fakes in a DirectoryContext along with the single drive "D:"
 * and a running-process text. The tests then check what the fakes recorded (opened files, started
 * programs, messages) and what the tool folder holds.
 */
#include "dirs/ui/directory_window.h"

#include <QListWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "common/platform/fake/fake_program_starter.h"
#include "common/platform/fake/fake_services.h"
#include "common/text/gbk.h"
#include "gui_test_support.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/tool_dir_scope.h"

namespace qx {
namespace {

using test::Control;

// Installations A (running) and B on D:, a folder without Mir200, and a tool folder.
class DirectoryWindowTest : public ::testing::Test {
 protected:
  DirectoryWindowTest() {
    // NoServer has no Mir200 folder, and the tree expects exactly two installation rows under D:,
    // so a folder without it is left out.
    drive.Write("A/Mir200/M2Server.exe", "MZ");
    drive.Write("B/mir200/x", "");
    drive.Write("NoServer/x", "");
    tool.dir.Write("扩展功能/edit.exe", "MZ");
  }

  std::unique_ptr<DirectoryWindow> Open() {
    const DirectoryContext context{tool.dir.path(), &shell, &starter, nullptr, &clock};
    // The running-process text is CRLF-separated executable paths; only the second lies under a
    // folder on D:, which sets A apart from B in the tree.
    return std::make_unique<DirectoryWindow>(context, ui, std::vector<std::string>{"D:"},
                                             "C:\\Windows\\explorer.exe\r\nD:\\A\\Mir200\\M2Server.exe\r\n");
  }

  test::TempDrive drive;
  test::ToolDirScope tool;
  test::ScriptedUi ui;
  test::FakeShell shell;
  test::FakeClock clock;
  test::FakeProgramStarter starter;
};

TEST_F(DirectoryWindowTest, TheTreeShowsInstallationsByRunningStateAndDriveCellsTickThem) {
  const auto window = Open();
  auto* tree = Control<QTreeWidget>(window.get(), "目录管理框");
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* driveRow = tree->topLevelItem(0);
  EXPECT_EQ(driveRow->text(0), QStringLiteral("盘符：D:"));
  EXPECT_EQ(driveRow->text(1), QStringLiteral("全选"));
  ASSERT_EQ(driveRow->childCount(), 2);
  EXPECT_EQ(driveRow->child(0)->text(0), QStringLiteral("D:\\A\\"));
  // The first child is A, whose M2Server.exe is in the running text; its foreground colour must
  // differ from B's, checked on the next line.
  EXPECT_EQ(driveRow->child(0)->foreground(0).color().rgba(), 0xFF0000FFu);
  EXPECT_EQ(driveRow->child(1)->foreground(0).color().rgba(), 0xFFFF0000u);
  EXPECT_EQ(driveRow->child(1)->checkState(0), Qt::Unchecked);

  // Clicking column 1 of a drive row ticks its installations, so B goes from unchecked to checked;
  // clicking column 0 toggles folding, and the row opened expanded.
  emit tree->itemClicked(driveRow, 1);
  EXPECT_EQ(driveRow->child(1)->checkState(0), Qt::Checked);
  emit tree->itemClicked(driveRow, 0);
  EXPECT_FALSE(driveRow->isExpanded());

  auto* guide = Control<QTreeWidget>(window.get(), "目录引导列表框");
  ASSERT_EQ(guide->topLevelItemCount(), 15);  // the defaults, written on opening
  EXPECT_EQ(guide->topLevelItem(5)->text(1), QStringLiteral("刷怪列表"));
  // Column 1 of a guide entry opens that entry's file under installation B; shell.opened already
  // holds one record, so this click's record is at index 1.
  emit guide->itemClicked(guide->topLevelItem(5), 1);
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(shell.opened[1].first, "D:\\B\\Mir200\\Envir\\MonGen.txt");

  // Removal is saved as well as shown: the list loses the entry and the GBK guide file in the tool
  // folder no longer contains its name.
  emit guide->itemClicked(guide->topLevelItem(5), 2);  // "X"
  EXPECT_EQ(guide->topLevelItemCount(), 14);
  EXPECT_EQ(GbkToUtf8(tool.dir.Read("QX引导列表.TXT")).find("刷怪列表"), std::string::npos);
}

TEST_F(DirectoryWindowTest, TheToolPageListsStartsAndTakesDroppedPrograms) {
  const auto window = Open();
  auto* bar = Control<QToolBar>(window.get(), "目录管理_工具条");
  // The tool button switches the tab widget to index 1, where the list shows the one exe written
  // under the tool folder's 扩展功能.
  Control<QToolButton>(bar, "扩展功能")->click();
  EXPECT_EQ(Control<QTabWidget>(window.get(), "目录管理_选择夹")->currentIndex(), 1);
  auto* tools = Control<QListWidget>(window.get(), "目录管理_扩展工具表");
  ASSERT_EQ(tools->count(), 1);

  auto* tree = Control<QTreeWidget>(window.get(), "目录管理框");
  tree->setCurrentItem(tree->topLevelItem(0));  // a drive row: no folder for the tool
  emit tools->itemActivated(tools->item(0));
  // With an installation row current, the started tool gets that folder, trailing backslash
  // included, as its only argument.
  tree->setCurrentItem(tree->topLevelItem(0)->child(1));
  emit tools->itemActivated(tools->item(0));
  ASSERT_EQ(starter.started.size(), 2u);
  EXPECT_TRUE(starter.started[0].arguments.empty());
  EXPECT_EQ(starter.started[1].arguments, (std::vector<std::string>{"D:\\B\\"}));

  drive.Write("notes.txt", "x");
  // A non-EXE dropped on the tool page is refused with exactly one message and no prompt.
  window->DroppedPaths({"D:\\notes.txt"});
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"引擎管理: 不是EXE?"}));

  Control<QToolButton>(bar, "数据合并")->click();
  window->DroppedPaths({"D:\\notes.txt"});  // page 2 takes nothing
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.prompts.empty());
}

}  // namespace
}  // namespace qx
