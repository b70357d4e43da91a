// The window 微端管理 offscreen: its controls by name, the list filled from the registry,
// one and two rows selected, the tool bar and its menus, drops, hints and closing.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QUrl>
#include <filesystem>

#include "common/platform/fake/fake_platform.h"
#include "common/process/running_processes.h"
#include "common/text/gbk.h"
#include "common/ui/hover_tip.h"
#include "common/ui/qt_text.h"
#include "gui_test_support.h"
#include "microclient/micro_toolbar.h"
#include "microclient/ui/micro_client_window.h"
#include "microclient/ui/micro_list_widget.h"
#include "support/micro_clients.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

using test::Control;

// A scripted UiPort that can act while the list fills.
class FillingUi : public test::ScriptedUi {
 public:
  // The base pump runs first, then the hook; tests clear onPump inside the hook so it fires on one
  // pump only.
  void ProcessEvents() override {
    ScriptedUi::ProcessEvents();
    if (onPump) onPump();
  }
  std::function<void()> onPump;
};

// A is a GOM client and B a LEG client. The registry lists A, a missing "gone" and B, in GBK with
// CR LF and without trailing backslashes, which is what later checks of Registry() compare
// against.
class MicroWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    test::MakeMicroClient(drive, "A", "GOM");
    test::MakeMicroClient(drive, "B", "LEG");
    test::WriteGbk(tool, "QX微端列表.txt", "D:\\A\r\nD:\\gone\r\nD:\\B");
    context.toolDir = tool.path();
    // Each call returns a fresh RunningProcesses.
    context.runningProcesses = [] { return RunningProcesses(); };
    context.platform = &fake.platform;
    window = std::make_unique<MicroClientWindow>(context, ui);
    window->show();
  }
  MicroListWidget* List() { return Control<MicroListWidget>(window.get(), "超列_微端列表"); }
  QString Cell(int row, int column) { return List()->topLevelItem(row)->text(column); }
  // Every row is added with the Select flag, so earlier rows stay selected while the last one
  // becomes current.
  void Select(std::initializer_list<int> rows) {
    List()->clearSelection();
    for (int row : rows) {
      List()->setCurrentItem(List()->topLevelItem(row), 0, QItemSelectionModel::Select);
    }
  }
  // The first action whose text matches is triggered. A miss is a non-fatal failure, so the test
  // runs on.
  void Choose(const char* menu, const char* item) {
    for (QAction* action : Control<QMenu>(window.get(), menu)->actions())
      if (action->text() == QString::fromUtf8(item)) return action->trigger();
    ADD_FAILURE() << "no item " << item;
  }
  std::string PanelText(const char* name) { return FromQ(Control<QLineEdit>(window.get(), name)->text()); }
  std::string Registry() const { return test::ReadGbk(tool, "QX微端列表.txt"); }
  // Sends a drag-enter and then a drop to the window itself, with the same mime data.
  void DropOnWindow(const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& path : paths) urls.push_back(QUrl::fromLocalFile(ToQ(path)));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
  }

  test::TempDrive drive;
  test::TempDir tool;
  test::FakePlatform fake;
  FillingUi ui;
  MicroContext context;
  std::unique_ptr<MicroClientWindow> window;
};

TEST_F(MicroWindowTest, CreationWritesThePresetAndFillsTheListFromTheRegistry) {
  EXPECT_EQ(window->windowTitle(), "微端管理");
  // Building the window writes the default preset into 预设配置 in the tool folder.
  EXPECT_TRUE(std::filesystem::exists(tool / "预设配置/默认.微端预设"));
  for (const char* name : {"微端_工具条", "超列_微端列表", "日志框", "广告列表", "微端_配置选择夹", "删除菜单",
                           "定位菜单", "排序菜单", "微端管理_拖放对象"})
    EXPECT_NE(window->findChild<QObject*>(QString::fromUtf8(name)), nullptr) << name;
  EXPECT_TRUE(Control<QPlainTextEdit>(window.get(), "日志框")->isReadOnly());
  EXPECT_EQ(Control<QListWidget>(window.get(), "广告列表")->count(), 0);

  MicroListWidget* list = List();
  // The registry has three lines but the list shows two rows: "gone" does not exist and is
  // skipped, and the rows show folders with a trailing backslash.
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->columnCount(), 9);
  EXPECT_EQ(list->headerItem()->text(4), "周年客户端");
  EXPECT_EQ(Cell(0, 0), "D:\\A\\");
  EXPECT_EQ(Cell(1, 3), "LEG");
  EXPECT_EQ(list->topLevelItem(0)->foreground(1).color().rgba(), kTakenColour);
  EXPECT_FALSE(list->topLevelItem(0)->icon(1).isNull());
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
  // The fill pumps events twice.
  EXPECT_EQ(ui.eventPumps, 2);
}

TEST_F(MicroWindowTest, OneRowFillsThePanelTwoRowsEmptyIt) {
  // One selected row fills the panel and sets CurrentMicroClient. Two rows record SelectedRows,
  // empty CurrentMicroClient and clear the panel.
  Select({1});
  EXPECT_EQ(window->page().CurrentMicroClient, "D:\\B\\");
  EXPECT_EQ(PanelText("微端配置_微端目录"), "D:\\B\\");
  EXPECT_EQ(PanelText("微端配置_微端类型"), "LEG");
  Select({0, 1});
  EXPECT_EQ(window->page().SelectedRows, (std::vector<int>{0, 1}));
  EXPECT_EQ(window->page().CurrentMicroClient, "");
  EXPECT_EQ(PanelText("微端配置_微端目录"), "");
}

TEST_F(MicroWindowTest, ToolBarButtonsHintsAndDisabledButtons) {
  auto* bar = Control<QToolBar>(window.get(), "微端_工具条");
  QStringList texts;
  for (QAction* action : bar->actions()) texts << action->text();
  // Thirteen actions in this order. 新建 and 搜索 stay disabled until ConnectMicroClientTools enables
  // them.
  EXPECT_EQ(texts.join(","), "刷新,打开,新建,删除,标题,启动,停止,自增启动,显示,隐藏,定位,排序,搜索");
  EXPECT_FALSE(window->ToolBarAction("新建")->isEnabled());
  EXPECT_FALSE(window->ToolBarAction("搜索")->isEnabled());
  EXPECT_TRUE(window->ToolBarAction("启动")->isEnabled());
  auto* tip = bar->widgetForAction(window->ToolBarAction("停止"))->findChild<HoverTip*>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->text(), "停止微端\r\nCtrl或Shift+左键可多选");
  EXPECT_EQ(MicroListWidget::HintOfColumn(2), "蓝色为运行，蓝框不在本界面\r\n红色为停止");
  EXPECT_EQ(MicroListWidget::HintOfColumn(3), "");
}

TEST_F(MicroWindowTest, StartAndStopWalkTheSelectionIntoTheLog) {
  // B gets a MicroSvr.exe before it is started.
  drive.Write("B/MicroSvr.exe", "MZ");
  std::vector<std::string> started;
  window->SetServerStartedHook(
      [&started](const std::string& folder, const std::string& kind) { started.push_back(folder + kind); });
  Select({1});
  // Starting B calls the hook with folder and kind joined ("D:\\B\\" + "LEG"), sets column 1 to
  // "1" in the running colour and clears the selection.
  window->ToolBarAction("启动")->trigger();
  EXPECT_EQ(started, std::vector<std::string>{"D:\\B\\LEG"});
  EXPECT_EQ(Cell(1, 1), "1");
  EXPECT_EQ(List()->topLevelItem(1)->foreground(1).color().rgba(), kRunningColour);
  EXPECT_TRUE(List()->selectedItems().isEmpty()) << "the selection is cleared";
  Select({0, 1});
  // Stopping rows 0 and 1 logs B before A, and B's column 1 goes back to "0".
  window->ToolBarAction("停止")->trigger();
  EXPECT_EQ(Control<QPlainTextEdit>(window.get(), "日志框")->toPlainText(),
            "启动微端：D:\\B\\\n停止微端：D:\\B\\\n停止微端：D:\\A\\\n");
  EXPECT_EQ(Cell(1, 1), "0");
}

TEST_F(MicroWindowTest, AppendLogAddsALineAndLeavesThePanelAsTyped) {
  Select({0});
  Control<QLineEdit>(window.get(), "微端配置_服务器端口")->setText("12345");
  window->AppendLog("识别到进程");
  window->AppendLog("第二行");
  // The page text keeps CR LF while the widget shows LF; appending to the log must not reload the
  // panel, so the typed port stays.
  EXPECT_EQ(window->page().日志框, "识别到进程\r\n第二行\r\n");
  EXPECT_EQ(Control<QPlainTextEdit>(window.get(), "日志框")->toPlainText(), "识别到进程\n第二行\n");
  EXPECT_EQ(PanelText("微端配置_服务器端口"), "12345");
}

TEST_F(MicroWindowTest, RemoveMenuThenRefreshBringsTheRowsBack) {
  Select({0});
  // 管理列表 takes the row out of the list only; the registry file keeps all three original lines
  // until something saves.
  Choose("删除菜单", "管理列表");
  EXPECT_EQ(List()->topLevelItemCount(), 1);
  EXPECT_EQ(Registry(), "D:\\A\r\nD:\\gone\r\nD:\\B");
  // Refresh reads the unchanged registry again, so A comes back.
  window->ToolBarAction("刷新")->trigger();
  EXPECT_EQ(List()->topLevelItemCount(), 2);
}

TEST_F(MicroWindowTest, SortMenuRewritesTheFileAndTheList) {
  // Sorting saves the registry: folders with trailing backslashes, without "gone".
  Choose("排序菜单", "类型排序");
  EXPECT_EQ(Registry(), "D:\\A\\\r\nD:\\B\\");
  Choose("排序菜单", "目录排序");
  Choose("排序菜单", "列表端口：降序");
  EXPECT_EQ(List()->topLevelItemCount(), 2);
  EXPECT_EQ(Cell(0, 0), "D:\\A\\") << "equal ports keep their order";
}

TEST_F(MicroWindowTest, LocateMenuOpensTheFolders) {
  drive.Write("16周年/补丁/.keep", "");
  Select({0, 1});
  // With two rows selected, 微端目录 opens B then A, and 补丁目录 opens 16周年\\补丁 once for each row.
  Choose("定位菜单", "微端目录");
  Choose("定位菜单", "补丁目录");
  std::vector<std::string> opened;
  // Each opened entry pairs a path and a folder; only the path is compared.
  for (const auto& [path, folder] : fake.shell.opened) opened.push_back(path);
  EXPECT_EQ(opened, (std::vector<std::string>{"D:\\B\\", "D:\\A\\", "D:\\16周年\\补丁\\", "D:\\16周年\\补丁\\"}));
}

TEST_F(MicroWindowTest, DroppedFolderIsAddedAndSaved) {
  drive.Write("C/.keep", "");
  // Only the folder C is added; the dropped Config.ini is a file. The registry is saved with C
  // appended.
  DropOnWindow({drive / "C", drive / "A/UpdateServer/Config.ini"});
  ASSERT_EQ(List()->topLevelItemCount(), 3) << "a file is ignored";
  EXPECT_EQ(Cell(2, 0), "D:\\C\\");
  EXPECT_EQ(Registry(), "D:\\A\\\r\nD:\\B\\\r\nD:\\C\\");
}

TEST_F(MicroWindowTest, FolderDroppedWhileTheListFillsIsAddedAfterTheFill) {
  drive.Write("C/.keep", "");
  std::vector<std::string> duringFill;
  // The hook fires on the first pump of the refresh, drops C while the list is filling and records
  // the registry at that moment.
  ui.onPump = [this, &duringFill] {
    ui.onPump = nullptr;
    DropOnWindow({drive / "C"});
    duringFill.push_back(Registry());
  };
  window->ToolBarAction("刷新")->trigger();
  EXPECT_EQ(duringFill, std::vector<std::string>{"D:\\A\r\nD:\\gone\r\nD:\\B"}) << "nothing saved mid-fill";
  ASSERT_EQ(List()->topLevelItemCount(), 3);
  EXPECT_EQ(Cell(2, 0), "D:\\C\\");
  // After the fill, C is the third row and the registry is saved with it.
  EXPECT_EQ(Registry(), "D:\\A\\\r\nD:\\B\\\r\nD:\\C\\");
}

TEST_F(MicroWindowTest, ClosingSavesThenStopsTheWatchers) {
  std::vector<std::string> steps;
  // The hook reads the registry when the watchers stop, so the saved text it sees proves the save
  // came first.
  window->SetWatcherStopHook([this, &steps] { steps.push_back(Registry()); });
  window->close();
  EXPECT_EQ(steps, std::vector<std::string>{"D:\\A\\\r\nD:\\B\\"}) << "saved first, without the missing line";
}

TEST_F(MicroWindowTest, ClosingWhileTheListFillsNeverWritesAPartialList) {
  bool stopped = false;
  window->SetWatcherStopHook([&stopped] { stopped = true; });
  // Closing on the first pump of a refresh must hide the window and stop the watchers, yet leave
  // the registry exactly as it was before the fill.
  ui.onPump = [this] {
    ui.onPump = nullptr;
    window->close();
  };
  window->ToolBarAction("刷新")->trigger();
  EXPECT_TRUE(test::WaitUntil([this] { return !window->isVisible(); }));
  EXPECT_TRUE(stopped);
  EXPECT_EQ(Registry(), "D:\\A\r\nD:\\gone\r\nD:\\B");
}

}  // namespace
}  // namespace qx
