// The new micro-client wizard, the search window and their connection to 微端管理, offscreen
// by control name.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>

#include "common/platform/fake/fake_platform.h"
#include "common/platform/linux/sevenzip_archive_tool.h"
#include "common/ui/hover_tip.h"
#include "common/ui/qt_text.h"
#include "gui/gui_test_support.h"
#include "microclient/ui/micro_client_window.h"
#include "microclient/ui/micro_search_dialog.h"
#include "microclient/ui/micro_window_tools.h"
#include "microclient/ui/new_micro_dialog.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/waiting_archiver.h"

namespace qx::test {
namespace {

// Posted closures run on the event loop, as the window's own port runs them.
void PostToEventLoop(ScriptedUi& ui) {
  // The queued call runs the closure later on the thread that owns qApp, so results from a worker
  // reach widgets on the GUI thread in event-loop order.
  ui.post = [](std::function<void()> closure) {
    QMetaObject::invokeMethod(qApp, std::move(closure), Qt::QueuedConnection);
  };
}

class WizardWindow : public testing::Test {
 protected:
  WizardWindow() {
    PostToEventLoop(ui);
    tool.Write("微端_GEE.zip", "zip");
    drive.Write("登录器/Config.ini", "[Setup]\r\n");
    drive.Write("登录器/NewopUI.Pak", "");
    drive.Write("登录器/资源/PAK.TXT", "list");
    // The fake clock fixes the folder name, and the fake archive tool records each request instead
    // of extracting.
    dialog = std::make_unique<NewMicroDialog>(NewMicroDialog::Services{
        tool.path(), {{"D:", DriveKind::kFixed}}, &fake.clock, &fake.archives, &ui, [this](const std::string& folder) {
          registered.push_back(folder);
          return true;
        }});
  }
  void Drop(const std::string& hostPath) { Drop(std::vector<std::string>{hostPath}); }
  // A drag-enter and then a drop are sent straight to the dialog with the same mime data;
  // sendEvent delivers both before the stack-held data goes away.
  void Drop(const std::vector<std::string>& hostPaths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : hostPaths) urls.push_back(QUrl::fromLocalFile(ToQ(path)));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &drop);
  }

  TempDrive drive;
  TempDir tool;
  FakePlatform fake;
  ScriptedUi ui;
  std::vector<std::string> registered;
  std::unique_ptr<NewMicroDialog> dialog;
};

TEST_F(WizardWindow, CreatesOnAWorkerAndStaysOpen) {
  EXPECT_EQ(Control<QComboBox>(dialog.get(), "新建微端_盘符")->currentText(), QStringLiteral("D:\\【微端】\\"));
  EXPECT_EQ(Control<QComboBox>(dialog.get(), "新建微端_微端包")->currentText(), QStringLiteral("微端_GEE.zip"));
  dialog->show();
  QTest::mouseClick(Control<QPushButton>(dialog.get(), "新建微端_执行"), Qt::LeftButton);
  // Creation runs off the GUI thread, so the test waits for the register callback instead of
  // checking at once.
  ASSERT_TRUE(WaitUntil([&] { return !registered.empty(); }));
  EXPECT_EQ(registered, std::vector<std::string>{"D:\\【微端】\\2024-05-07\\"});  // the fake clock's day
  EXPECT_EQ(Control<QLineEdit>(dialog.get(), "新建微端_路径")->text(), QStringLiteral("2024-05-07"));
  ASSERT_EQ(fake.archives.requests.size(), 1u);
  // Exactly one extraction is requested, with the command "X -Y".
  EXPECT_EQ(fake.archives.requests[0].command, "X -Y");
  EXPECT_FALSE(dialog->busy());
  EXPECT_TRUE(Control<QPushButton>(dialog.get(), "新建微端_执行")->isEnabled());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(ui.messages, std::vector<std::string>{"新建微端: 完成"});
}

// A real 7-Zip tool runs the WaitingArchiver program, whose two processes are still running when
// close is called. Closing must end both processes, leave nothing registered and say nothing. It
// must also remove every folder made under 【微端】.
TEST_F(WizardWindow, ClosingDuringTheExtractionEndsTheArchiverAndRemovesTheNewFolder) {
  TempDir bin;
  const WaitingArchiver archiver(bin.path());
  linux_platform::SevenZipArchiveTool sevenZip(archiver.Program());
  // Reassigning dialog destroys the one built by the fixture.
  dialog = std::make_unique<NewMicroDialog>(NewMicroDialog::Services{
      tool.path(), {{"D:", DriveKind::kFixed}}, &fake.clock, &sevenZip, &ui, [this](const std::string& folder) {
        registered.push_back(folder);
        return true;
      }});
  dialog->show();
  QTest::mouseClick(Control<QPushButton>(dialog.get(), "新建微端_执行"), Qt::LeftButton);
  const std::vector<pid_t> running = archiver.WaitUntilRunning();
  ASSERT_EQ(running.size(), 2u) << "the archiver never ran";
  EXPECT_TRUE(dialog->busy());
  dialog->close();
  EXPECT_FALSE(dialog->isVisible()) << "closes at once, the extraction stopped";
  for (const pid_t pid : running) EXPECT_TRUE(ProcessEnds(pid)) << pid;
  ASSERT_TRUE(WaitUntil([&] { return !dialog->busy(); }));
  EXPECT_TRUE(registered.empty());
  EXPECT_TRUE(ui.messages.empty()) << "a stopped extraction is not told";
  EXPECT_FALSE(std::filesystem::exists(drive / "【微端】")) << "the folders it made are gone, staging and all";
}

TEST_F(WizardWindow, ADroppedLauncherFillsNameAndList) {
  // Dropping the launcher folder puts its name into 路径 and its 资源\\PAK.TXT into the PAK box as a
  // D: path, with 需PAK left unchecked.
  Drop(drive / "登录器");
  EXPECT_EQ(Control<QLineEdit>(dialog.get(), "新建微端_路径")->text(), QStringLiteral("登录器"));
  EXPECT_EQ(Control<QLineEdit>(dialog.get(), "新建微端_PAK")->text(), QStringLiteral("D:\\登录器\\资源\\PAK.TXT"));
  EXPECT_FALSE(Control<QCheckBox>(dialog.get(), "新建微端_需PAK")->isChecked());
}

TEST_F(WizardWindow, EveryDroppedPathIsTakenInItsTurn) {
  drive.Write("other/JpkList.TXT", "jpk");
  // The three paths are handled in order: the folder sets 路径, the missing path adds one message
  // containing "错误", and the JpkList file sets the PAK box.
  Drop({drive / "登录器", drive / "missing", drive / "other/JpkList.TXT"});
  EXPECT_EQ(Control<QLineEdit>(dialog.get(), "新建微端_路径")->text(), QStringLiteral("登录器"));
  EXPECT_EQ(Control<QLineEdit>(dialog.get(), "新建微端_PAK")->text(), QStringLiteral("D:\\other\\JpkList.TXT"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("错误"), std::string::npos) << ui.messages[0];
}

class SearchWindow : public testing::Test {
 protected:
  SearchWindow() {
    // Four rows: "D:\\微端7000\\", "D:\\微端\\" with an empty port, "D:\\微端7100\\" and "D:\\微端8000\\",
    // each with its port as the list-port cell.
    for (const char* port : {"7000", "", "7100", "8000"}) {
      rows.emplace_back();
      rows.back().cells[kFolderColumn] = std::string("D:\\微端") + port + "\\";
      rows.back().cells[kListPortColumn] = port;
    }
  }
  // The dialog fetches the rows through the first callback each time it needs them, and it reports
  // the row index to show through the second callback.
  MicroSearchDialog dialog{{[this]() -> const std::vector<MicroClientRow>& { return rows; },
                            [this](int row) { shown.push_back(row); }, &ui}};
  std::vector<MicroClientRow> rows;
  std::vector<int> shown;
  ScriptedUi ui;
};

TEST_F(SearchWindow, SearchesOnEnterAndShowsTheClickedRow) {
  auto* keyword = Control<QLineEdit>(&dialog, "搜索关键字");
  auto* results = Control<QTreeWidget>(&dialog, "搜索结果列表");
  EXPECT_EQ(Control<QComboBox>(&dialog, "搜索类型")->currentText(), QStringLiteral("目录"));
  EXPECT_EQ(keyword->findChild<HoverTip*>()->text(), QStringLiteral("包含搜索内容的目录"));
  // Entry 4 searches by list port, and its tip explains the < and > prefixes.
  Control<QComboBox>(&dialog, "搜索类型")->setCurrentIndex(4);
  EXPECT_EQ(keyword->findChild<HoverTip*>()->text(),
            QStringLiteral("开头可加><大于小于符号 搜索大于小于这个端口的列表端口"));
  dialog.show();
  keyword->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(keyword->text(), QString());  // "搜索" emptied on focus
  // "<7100" matches the ports below 7100: 7000 and the row with an empty port, so two results.
  // Result 1 is "D:\\微端\\" with an empty port cell.
  QTest::keyClicks(keyword, "<7100");
  QTest::keyClick(keyword, Qt::Key_Return);
  ASSERT_EQ(results->topLevelItemCount(), 2);
  EXPECT_EQ(results->topLevelItem(1)->text(0), QStringLiteral("D:\\微端\\"));
  EXPECT_EQ(results->topLevelItem(1)->text(1), QString());
  EXPECT_EQ(ui.eventPumps, 2);
  // Clicking result 1 reports index 1 of rows, the empty-port row, not its position in the
  // results.
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                    results->visualItemRect(results->topLevelItem(1)).center());
  EXPECT_EQ(shown, std::vector<int>{1});
  // "<" alone searches nothing: the results stay.
  keyword->setText("<");
  QTest::keyClick(keyword, Qt::Key_Return);
  EXPECT_EQ(results->topLevelItemCount(), 2);
}

TEST(MicroClientWindowTools, ConnectsTheButtonsAndTheWatchers) {
  TempDir tool;
  FakePlatform fake;
  // With win32Windows off, starting a server cannot be driven, and that message is logged instead.
  fake.windows.win32Windows = false;
  ScriptedUi ui;
  PostToEventLoop(ui);
  MicroContext context;
  context.toolDir = tool.path();
  auto window = std::make_unique<MicroClientWindow>(context, ui);
  // After connecting the tools, 新建 and 搜索 are enabled; the window alone leaves them disabled (see
  // micro_window_test).
  ConnectMicroClientTools(*window, fake.platform, ui);
  EXPECT_TRUE(window->ToolBarAction("新建")->isEnabled());
  EXPECT_TRUE(window->ToolBarAction("搜索")->isEnabled());
  window->context().serverStarted("D:\\GEE微端", "GEE");
  window->context().serverStarted("D:\\GOM微端", "GOM");
  auto* log = Control<QPlainTextEdit>(window.get(), "日志框");
  ASSERT_TRUE(WaitUntil([&] { return log->toPlainText().contains(QStringLiteral("本平台无法驱动微端服务器")); }));
  // Two servers were started, yet the log must hold only the GEE folder's line.
  EXPECT_EQ(log->toPlainText(), QStringLiteral("D:\\GEE微端\\本平台无法驱动微端服务器\n"));
  window.reset();  // the watchers are joined; a line still queued finds no window
  // Runs whatever was still queued after the window was destroyed.
  QApplication::processEvents();
}

}  // namespace
}  // namespace qx::test
