/*
 * Tests of SyncWindow over a SyncDrive with three installations, where A holds the source file and
 * B an older copy. Paths reach the window through DroppedPaths, which fills the path combo, the
 * version label and one row per installation in the tree 文件同步框. Toolbar buttons are looked up by
 * name inside 文件同步_工具条. Because ui.post queues closures on the event loop, a test that runs a sync
 * waits for the toolbar to come back before checking the outcome.
 */
#include "sync/ui/sync_window.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <future>

#include "common/ui/hover_tip.h"
#include "gui_test_support.h"
#include "support/scripted_ui.h"
#include "sync/sync_fixture.h"

namespace qx {
namespace {

using test::Control;

// Three installations on D:, A holding the source; posted closures reach the event loop.
class SyncWindowTest : public ::testing::Test {
 protected:
  SyncWindowTest() {
    drive.Installation("A", "传奇1区");
    drive.Installation("B", "传奇2区");
    drive.Installation("C", "传奇1C");
    // The two copies differ, "new" in A and "old" in B, so a sync from A shows up when B is read
    // back.
    drive.File("A/Mir200/MonGen.txt", "new", 1);
    drive.File("B/Mir200/MonGen.txt", "old", 1);
    ui.post = [](std::function<void()> closure) {
      QMetaObject::invokeMethod(qApp, std::move(closure), Qt::QueuedConnection);
    };
  }

  QToolButton* Button(SyncWindow& window, const char* name) {
    return Control<QToolButton>(Control<QToolBar>(&window, "文件同步_工具条"), name);
  }
  // Reads column 0 of each top-level row in order; only Qt::Checked counts as ticked.
  static std::vector<bool> Ticks(SyncWindow& window) {
    std::vector<bool> ticks;
    auto* rows = Control<QTreeWidget>(&window, "文件同步框");
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
      ticks.push_back(rows->topLevelItem(i)->checkState(0) == Qt::Checked);
    return ticks;
  }

  test::SyncDrive drive;
  test::ScriptedUi ui;
};

TEST_F(SyncWindowTest, ADropIsAnalysedAtOnceAndTheTickButtonsWork) {
  SyncWindow window(ui);
  // The first string carries two paths joined by CRLF, which become the two combo entries with the
  // first one current; the second string lies on no drive, so it only produces a notice.
  window.DroppedPaths({"D:\\A\\Mir200\\MonGen.txt\r\nD:\\B\\Mir200", "/outside/any/drive"});
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"不在任何盘符上，无法同步：/outside/any/drive"}));
  auto* paths = Control<QComboBox>(&window, "同步文件路径组");
  EXPECT_EQ(paths->count(), 2);
  EXPECT_EQ(paths->currentText(), QStringLiteral("D:\\A\\Mir200\\MonGen.txt"));
  EXPECT_EQ(Control<QLabel>(&window, "同步文件版本名称")->text(), QStringLiteral("传奇1区"));
  auto* rows = Control<QTreeWidget>(&window, "文件同步框");
  ASSERT_EQ(rows->topLevelItemCount(), 3);
  EXPECT_EQ(rows->topLevelItem(1)->text(2), QStringLiteral("D:\\B\\Mir200\\MonGen.txt"));
  EXPECT_EQ(rows->topLevelItem(1)->checkState(4), Qt::Checked);
  EXPECT_EQ(rows->topLevelItem(1)->checkState(3), Qt::Unchecked);
  EXPECT_EQ(Ticks(window), (std::vector<bool>{true, false, true}));

  // Trace: 全选 ticks all three rows; unticking row 0 gives false, true, true; 反选 flips that to
  // true, false, false; 取消 clears every tick.
  Button(window, "全选")->click();
  EXPECT_EQ(Ticks(window), (std::vector<bool>{true, true, true}));
  rows->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  Button(window, "反选")->click();
  EXPECT_EQ(Ticks(window), (std::vector<bool>{true, false, false}));
  Button(window, "取消")->click();
  EXPECT_EQ(Ticks(window), (std::vector<bool>{false, false, false}));
}

TEST_F(SyncWindowTest, OnlyTheTickColumnTakesClicks) {
  SyncWindow window(ui);
  window.show();
  window.DroppedPaths({"D:\\A\\Mir200\\MonGen.txt"});
  auto* rows = Control<QTreeWidget>(&window, "文件同步框");
  ASSERT_EQ(rows->topLevelItemCount(), 3);
  QTreeWidgetItem* row = rows->topLevelItem(1);
  // A click on the check box of a cell: the box sits at the left edge of the cell.
  const auto clickBox = [rows, row](int column) {
    // Takes the row's rectangle and cuts it to the column's horizontal span in viewport
    // coordinates; the height of 10000 only keeps the intersection from trimming the row
    // vertically.
    const QRect cell = rows->visualItemRect(row).intersected(
        QRect(rows->header()->sectionViewportPosition(column), 0, rows->header()->sectionSize(column), 10000));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
  };
  // Columns 3 and 4 show check states, but the same click leaves them unchanged.
  for (int column : {3, 4}) {
    const Qt::CheckState before = row->checkState(column);
    clickBox(column);
    EXPECT_EQ(row->checkState(column), before) << column;
  }
  const Qt::CheckState tick = row->checkState(0);
  clickBox(0);
  EXPECT_NE(row->checkState(0), tick) << "the same click on the tick column changes it";
}

// A file outside any installation has no source version: the label shows 错误, the tree stays empty
// and 强制同步 stays disabled.
TEST_F(SyncWindowTest, ASourceOutsideAnyInstallationShowsErrorAndNoActions) {
  drive.Write("Loose/x.txt", "x");
  SyncWindow window(ui);
  window.DroppedPaths({"D:\\Loose\\x.txt"});
  EXPECT_EQ(Control<QLabel>(&window, "同步文件版本名称")->text(), QStringLiteral("错误"));
  EXPECT_EQ(Control<QTreeWidget>(&window, "文件同步框")->topLevelItemCount(), 0);
  EXPECT_FALSE(Button(window, "强制同步")->isEnabled());
}

TEST_F(SyncWindowTest, TheToolBarRestsWhileASyncRunsAndTheListFollowsIt) {
  std::promise<void> started, gate;
  std::shared_future<void> opened = gate.get_future().share();
  // The injected sync first signals started and then blocks on gate. This holds the run open, so
  // the test can look at the window mid-sync before RunSync does the real copy.
  SyncWindow window(ui, [&](const SyncSource& source, const std::vector<SyncRow>& rows, SyncMode mode,
                            const StopToken& stop, const SyncProgressSink& progress) {
    started.set_value();
    opened.wait();
    return RunSync(source, rows, mode, stop, progress);
  });
  window.DroppedPaths({"D:\\A\\Mir200\\MonGen.txt"});
  // 全选 ticks B's row as well, so the sync reaches B's copy.
  Button(window, "全选")->click();
  Button(window, "同步文件")->click();
  // Waiting on started guarantees the sync is already running when the disabled state is checked.
  started.get_future().wait();
  EXPECT_FALSE(Button(window, "刷新")->isEnabled());
  EXPECT_FALSE(Control<QComboBox>(&window, "同步文件路径组")->isEnabled());
  gate.set_value();
  // Releasing gate lets the copy finish, and the toolbar becoming enabled again marks the end.
  // After that, B holds A's content, row 1 has column 3 ticked, exactly one notice 同步完成 was given
  // and the progress label reports one copied file.
  ASSERT_TRUE(test::WaitUntil([&] { return Button(window, "刷新")->isEnabled(); }));
  EXPECT_EQ(drive.Read("B/Mir200/MonGen.txt"), "new");
  EXPECT_EQ(Control<QTreeWidget>(&window, "文件同步框")->topLevelItem(1)->checkState(3), Qt::Checked);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"同步完成"}));
  EXPECT_TRUE(Control<QLabel>(&window, "文件同步_进度")->text().startsWith(QStringLiteral("复制了 1 个文件")));
}

TEST_F(SyncWindowTest, TipsOfTheSyncButtons) {
  SyncWindow window(ui);
  ASSERT_NE(Button(window, "同步文件")->findChild<HoverTip*>(), nullptr);
  EXPECT_EQ(Button(window, "同步文件")->findChild<HoverTip*>()->text(),
            QStringLiteral("同步勾选路径的文件或目录，路径为空不同步\r\n文件：覆盖文件\r\n目录：对比目录内不同覆盖"));
  EXPECT_EQ(Button(window, "强制同步")->findChild<HoverTip*>()->text(),
            QStringLiteral("强制同步勾选路径的文件或目录，路径为空也同步\r\n文件：强制创建文件路径并覆盖文件\r\n目录："
                           "覆盖目录内所有文件"));
}

}  // namespace
}  // namespace qx
