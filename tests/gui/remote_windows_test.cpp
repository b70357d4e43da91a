/*
 * Tests the windows that show what the remote notice carries. A RemoteService is built on a
 * temporary tool folder, a scripted UI and a fake clock, and it is bound to an AppContext. Each
 * test feeds it notice text through ReadNote and then builds a settings, main or download window
 * offscreen to check the ad lists, the update-log tree, the download tree with its MD5 checks, and
 * the status strip. Downloads go to loopback HTTP servers that answer Range requests with partial
 * responses. Closures that workers post are queued on the Qt event loop, and shell opens are only
 * recorded in opened.
 */
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/ui/main_window.h"
#include "app/ui/settings_window.h"
#include "app/ui/status_strip.h"
#include "common/digest/md5.h"
#include "common/platform/fake/fake_services.h"
#include "common/ui/qt_text.h"
#include "gui/notice_updates.h"
#include "gui/page_factories.h"
#include "gui_test_support.h"
#include "http/loopback_server.h"
#include "remote/remote_binding.h"
#include "remote/ui/download_window.h"
#include "remote/ui/notice_trees.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tool/ui/ad_list.h"

namespace qx {
namespace {

using test::Control;

std::string UpdateSection(const std::string& version, const std::string& log) {
  return "-更新开始--版本号-【" + version +
         "】-版本号--在线接口-【http://127.0.0.1:1/】-在线接口--反馈接口-【https://feedback.example/】-反馈接口-"
         "-网盘-【https://drive.example/s】-网盘--自动-【https://u.example/QX.zip】-自动-"
         "-强制更新版本-【1】-强制更新版本--日志-" +
         log + "-日志--更新结束-";
}

// One download entry, ended by CR LF; tests pass "无" as the digest for a file that has none.
std::string FileLine(const std::string& name, const std::string& url, const std::string& md5,
                     const std::string& category) {
  return "-文件-【" + name + "】-【" + url + "】-更新-【" + md5 + "】-【" + category + "】-\r\n";
}

class RemoteWindowsTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, not in the order of this list, so remote is built
  // after tool, ui and clock, which it is given. The post hook and openWithShell are set before
  // BindRemoteService so the binding sees them.
  RemoteWindowsTest() : remote(RemoteServiceSetup{{}, tool.path(), {}}, ui, clock) {
    values.toolDir = tool.path();
    ui.post = [](std::function<void()> closure) {  // to the event loop, as the program's UiPort does
      QMetaObject::invokeMethod(qApp, std::move(closure), Qt::QueuedConnection);
    };
    context.openWithShell = [this](const std::string& link) {
      opened.push_back(link);
      return true;
    };
    BindRemoteService(context, remote);
  }

  // An ASSERT inside a helper only returns from Read; the calling test goes on after a failed
  // note.
  void Read(const std::string& note) { ASSERT_TRUE(remote.Notice().ReadNote(note)); }

  test::TempDir tool;
  ToolValues values;
  test::ScriptedUi ui;
  test::FakeClock clock;
  AppContext context{values, ui};
  std::vector<std::string> opened;
  RemoteService remote;  // declared last: its threads end before the rest goes
};

TEST_F(RemoteWindowsTest, AdListOpensOnlyWebLinksOfTheTitleClicked) {
  Read(UpdateSection("38", "x") +
       "-广告开始--标题-官网-https://site.example/-链接-\r\n-标题-文件-file:///etc/passwd-链接-\r\n"
       "-标题-程序-C:\\x.exe-链接-\r\n-标题-脚本-javascript:alert(1)-链接--广告结束-");
  auto settings = std::make_unique<SettingsWindow>(context);
  auto* list = Control<AdList>(settings.get(), "广告列表");
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->item(0)->text(), "官网");
  // A newer notice with other links changes nothing in an open list.
  Read(UpdateSection("38", "x") + "-广告开始--标题-别处-https://elsewhere.example/-链接--广告结束-");
  for (int i = 0; i < list->count(); ++i)
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
  EXPECT_EQ(opened, std::vector<std::string>{"https://site.example/"});
}

// Each of the six pages that AddPageFactories registers must carry its own filled AdList, so one
// click on row 1 per page gives six opens of the same link.
TEST_F(RemoteWindowsTest, EveryWindowCarriesTheFilledAdList) {
  Read(UpdateSection("38", "x") +
       "-广告开始--标题-官网-https://site.example/-链接-\r\n-标题-教程-https://help.example/-链接--广告结束-");
  MainWindow main(context);
  AddPageFactories(main.Pages());
  for (const char* page : {"引擎配置", "微端管理", "文件同步", "引擎管理", "设置", "下载更新"}) {
    QWidget* window = main.Pages().Open(QString::fromUtf8(page));
    ASSERT_NE(window, nullptr) << page;
    auto* list = Control<AdList>(window, "广告列表");
    ASSERT_NE(list, nullptr) << page;
    ASSERT_EQ(list->count(), 2) << page;
    EXPECT_EQ(list->item(1)->text(), "教程") << page;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    window->close();
  }
  EXPECT_EQ(opened, std::vector<std::string>(6, "https://help.example/"));
}

TEST_F(RemoteWindowsTest, LogTreeRowsColoursAndHeights) {
  // The log text is split into rows: "【V39】" becomes a version row, "新增：" and "修复：" become its two
  // heading children, and "地址服务" becomes the single detail under "修复：".
  Read(UpdateSection("38", "【V39】\r\n新增：\r\n下载更新窗口\r\n\r\n修复：\r\n地址服务"));
  DownloadWindow window(context);
  auto* tabs = Control<QTabWidget>(&window, "选择夹EX1");
  EXPECT_EQ(tabs->tabText(0), "下载文件");
  EXPECT_EQ(tabs->tabText(1), "更新公告");
  auto* log = Control<QTreeWidget>(&window, "更新树形框");
  ASSERT_EQ(log->topLevelItemCount(), 1);
  QTreeWidgetItem* version = log->topLevelItem(0);
  EXPECT_EQ(version->text(0), "【V39】");
  EXPECT_EQ(version->foreground(0).color().rgba(), kVersionRowColour);
  EXPECT_EQ(version->sizeHint(0).height(), kVersionRowHeight);
  EXPECT_EQ(version->font(0).pointSize(), 18);
  ASSERT_EQ(version->childCount(), 2);
  QTreeWidgetItem* heading = version->child(1);
  EXPECT_EQ(heading->text(0), "修复：");
  EXPECT_EQ(heading->foreground(0).color().rgba(), kHeadingRowColour);
  EXPECT_EQ(heading->sizeHint(0).height(), kHeadingRowHeight);
  EXPECT_TRUE(heading->isExpanded());
  ASSERT_EQ(heading->childCount(), 1);
  EXPECT_EQ(heading->child(0)->foreground(0).color().rgba(), kDetailRowColour);
  EXPECT_EQ(heading->child(0)->sizeHint(0).height(), kDetailRowHeight);
  EXPECT_EQ(heading->child(0)->font(0).pointSize(), 14);

  window.show();
  tabs->setCurrentIndex(1);
  // The starting state is read first because only the change is checked, not whether the row
  // starts open.
  const bool expanded = version->isExpanded();
  QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, log->visualItemRect(version).center());
  EXPECT_NE(version->isExpanded(), expanded);  // a click toggles a top-level row
}

// Five entries: a.zip has the digest of its local file, and b.zip has the same digest over
// different bytes. t.EXE has no local file, the "..\\" entry is listed but never gets an enabled
// button, and "其他" is not a known category. FileRow follows notice order (0 a, 1 b, 2 t, 3 the
// "..\\" entry), while the top level is ordered 微端, 引擎, 工具, and an entry of an unknown category
// sits there under its own name.
TEST_F(RemoteWindowsTest, DownloadTreeByCategoryWithDigestChecks) {
  const std::string content = "zip bytes";
  tool.Write("a.zip", content);
  tool.Write("b.zip", "other bytes");
  Read(UpdateSection("38", "x") + "-文件开始-" + FileLine("a.zip", "http://f/a", Md5OfBytes(content), "引擎") +
       FileLine("b.zip", "http://f/b", Md5OfBytes(content), "微端") + FileLine("t.EXE", "http://f/t", "无", "工具") +
       FileLine("..\\evil.exe", "http://f/e", "无", "工具") + FileLine("odd.rar", "http://f/o", "无", "其他") +
       "-文件结束-");
  DownloadWindow window(context);
  window.show();
  ASSERT_TRUE(test::WaitUntil([&] { return window.Filled(); }));
  auto* tree = Control<QTreeWidget>(&window, "下载树形框");
  ASSERT_EQ(tree->topLevelItemCount(), 4);  // 微端, 引擎, 工具 and the entry of an unknown category
  const QStringList top = {"微端", "引擎", "工具", "odd.rar"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tree->topLevelItem(i)->text(0), top[i]) << i;
  EXPECT_EQ(tree->topLevelItem(0)->sizeHint(0).height(), kCategoryRowHeight);
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "b.zip");
  EXPECT_EQ(tree->topLevelItem(2)->childCount(), 2);

  QTreeWidgetItem* a = window.FileRow(0);
  QTreeWidgetItem* b = window.FileRow(1);
  EXPECT_EQ(a->text(DownloadWindow::kMd5Column), "校验MD5");
  EXPECT_EQ(window.FileRow(2)->text(DownloadWindow::kMd5Column), "");  // no local file
  auto button = [&](std::size_t entry) {
    return qobject_cast<QPushButton*>(tree->itemWidget(window.FileRow(entry), DownloadWindow::kDownloadColumn));
  };
  EXPECT_TRUE(button(2)->isEnabled());
  EXPECT_FALSE(button(3)->isEnabled());  // listed, never downloaded

  tree->expandAll();
  // The x offset cancels the centre's x, so the click lands at column start + 5 inside the MD5
  // cell, at the row's vertical centre. Both rows' checks run off the GUI thread, hence the two
  // waits.
  for (QTreeWidgetItem* row : {a, b})
    QTest::mouseClick(
        tree->viewport(), Qt::LeftButton, {},
        tree->visualItemRect(row).center() + QPoint(tree->columnViewportPosition(DownloadWindow::kMd5Column) -
                                                        tree->visualItemRect(row).center().x() + 5,
                                                    0));
  ASSERT_TRUE(test::WaitUntil([&] { return b->text(DownloadWindow::kMd5Column) != "校验MD5"; }));
  ASSERT_TRUE(test::WaitUntil([&] { return a->text(DownloadWindow::kMd5Column) != "校验MD5"; }));
  EXPECT_EQ(a->text(DownloadWindow::kMd5Column), ToQ(Md5OfBytes(content)));
  EXPECT_EQ(a->foreground(DownloadWindow::kMd5Column).color().rgba(), kDigestMatchColour);
  EXPECT_EQ(b->foreground(DownloadWindow::kMd5Column).color().rgba(), kDigestMismatchColour);

  // a.zip already exists, so downloading it asks to overwrite; answering No leaves the status
  // empty and the file's bytes unchanged.
  ui.yesNoAnswers = {false};  // 是否覆盖文件: No
  QTest::mouseClick(button(0), Qt::LeftButton);
  EXPECT_EQ(ui.questions, std::vector<std::string>{"覆盖文件: 是否覆盖文件"});
  EXPECT_EQ(a->text(DownloadWindow::kStatusColumn), "");
  EXPECT_EQ(tool.Read("a.zip"), content);
}

TEST_F(RemoteWindowsTest, ADownloadShowsItsProgressAndGoesOnWhenTheWindowCloses) {
  const std::string package(300000, 'z');
  // A 300000-byte body is large enough for ranged requests; a request with a Range header gets
  // just that slice, and any other request gets the whole body.
  test::LoopbackServer server([&](const test::RecordedRequest& request, test::LoopbackConnection& connection) {
    const auto range = request.Range();
    connection.Send(range ? test::PartialResponse(package, range->first, range->second)
                          : test::Response("200 OK", "", package));
    return false;
  });
  Read(UpdateSection("38", "x") + "-文件开始-" + FileLine("p.zip", server.Url("/p.zip"), Md5OfBytes(package), "工具") +
       FileLine("q.zip", server.Url("/q.zip"), Md5OfBytes(package), "工具") + "-文件结束-");
  {
    DownloadWindow window(context);
    window.show();
    ASSERT_TRUE(test::WaitUntil([&] { return window.Filled(); }));
    auto* tree = Control<QTreeWidget>(&window, "下载树形框");
    auto* download = qobject_cast<QPushButton*>(tree->itemWidget(window.FileRow(0), DownloadWindow::kDownloadColumn));
    QTest::mouseClick(download, Qt::LeftButton);
    ASSERT_TRUE(
        test::WaitUntil([&] { return window.FileRow(0)->text(DownloadWindow::kStatusColumn) == "[Inet]下载完成"; }));
    auto* progress = qobject_cast<QProgressBar*>(tree->itemWidget(window.FileRow(0), DownloadWindow::kProgressColumn));
    EXPECT_EQ(progress->value(), 100);
    EXPECT_EQ(progress->format(), "下载完成");
    EXPECT_TRUE(download->isEnabled());
    EXPECT_EQ(window.FileRow(0)->text(DownloadWindow::kMd5Column), "校验MD5");
    // The second download is left running when the window closes.
    QTest::mouseClick(qobject_cast<QPushButton*>(tree->itemWidget(window.FileRow(1), DownloadWindow::kDownloadColumn)),
                      Qt::LeftButton);
  }
  // The q.zip download is found again from an order carrying its name and its target under the
  // tool folder, because the window that started it is gone.
  const DownloadOrder second{"q.zip", {}, {}, tool.path() + "\\q.zip", {}};
  ASSERT_TRUE(test::WaitUntil([&] { return !remote.Downloads().Running(DownloadSlot(second)); }));
  QApplication::processEvents();  // anything posted for the closed window is dropped
  EXPECT_EQ(tool.Read("q.zip"), package);
  EXPECT_EQ(tool.Read("p.zip"), package);
}

// Clicks the cell of row in column of the download tree.
void ClickCell(QTreeWidget* tree, QTreeWidgetItem* row, int column) {
  // Clicks 5 pixels into the column at the row's vertical centre, so the click hits that cell
  // whatever the column widths are.
  const QRect rect = tree->visualItemRect(row);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    QPoint(tree->columnViewportPosition(column) + 5, rect.center().y()));
}

QPushButton* DownloadButton(DownloadWindow& window, std::size_t entry) {
  auto* tree = Control<QTreeWidget>(&window, "下载树形框");
  return qobject_cast<QPushButton*>(tree->itemWidget(window.FileRow(entry), DownloadWindow::kDownloadColumn));
}

QString StatusOf(DownloadWindow& window, std::size_t entry) {
  return window.FileRow(entry)->text(DownloadWindow::kStatusColumn);
}

// Serves files in ranges; the probe of /held waits until release is set.
class HeldServer {
 public:
  explicit HeldServer(std::string body)
      : body_(std::move(body)),
        server_([this](const test::RecordedRequest& request, test::LoopbackConnection& connection) {
          // Only targets under /held wait, checking release every 5 ms for up to 4000 rounds
          // (about 20 seconds); every other path is answered at once.
          for (int i = 0; i < 4000 && request.target.starts_with("/held") && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          const auto range = request.Range();
          connection.Send(range ? test::PartialResponse(body_, range->first, range->second)
                                : test::Response("200 OK", "", body_));
          return false;
        }) {}
  // Setting release on destruction lets a held handler finish quickly instead of sleeping out its
  // rounds.
  ~HeldServer() { release = true; }
  std::string Url(const std::string& path) const { return server_.Url(path); }

  std::atomic<bool> release{false};

 private:
  std::string body_;
  // server_ is declared after body_, so body_ exists before the handler can run and outlives the
  // server when both are destroyed.
  test::LoopbackServer server_;
};

TEST_F(RemoteWindowsTest, RowsWithoutALocalFileEachHaveTheirOwnDownload) {
  HeldServer server("body");
  Read(UpdateSection("38", "x") + "-文件开始-" + FileLine("x.7z", server.Url("/held/x.7z"), "无", "工具") +
       FileLine("y.rar", server.Url("/y.rar"), "无", "工具") + "-文件结束-");
  DownloadWindow window(context);
  window.show();
  ASSERT_TRUE(test::WaitUntil([&] { return window.Filled(); }));
  QTest::mouseClick(DownloadButton(window, 0), Qt::LeftButton);
  QTest::mouseClick(DownloadButton(window, 0), Qt::LeftButton);  // running: says so
  EXPECT_EQ(ui.notices, std::vector<std::string>{"x.7z 正在下载"});
  QTest::mouseClick(DownloadButton(window, 1), Qt::LeftButton);
  ASSERT_TRUE(test::WaitUntil([&] { return StatusOf(window, 1) == "[Inet]打开本地文件失败"; }));
  EXPECT_EQ(StatusOf(window, 0), "初始化中");  // its probe is still held
  server.release = true;
  ASSERT_TRUE(test::WaitUntil([&] { return StatusOf(window, 0) == "[Inet]打开本地文件失败"; }));
  EXPECT_EQ(ui.notices.size(), 1u);
}

TEST_F(RemoteWindowsTest, DigestCheckOnARowOfAnUnknownCategory) {
  const std::string content = "zip bytes";
  tool.Write("odd.zip", content);
  Read(UpdateSection("38", "x") + "-文件开始-" + FileLine("odd.zip", "http://f/o", Md5OfBytes(content), "其他") +
       "-文件结束-");
  DownloadWindow window(context);
  window.show();
  ASSERT_TRUE(test::WaitUntil([&] { return window.Filled(); }));
  QTreeWidgetItem* row = window.FileRow(0);
  ASSERT_EQ(row->parent(), nullptr);  // at the top level
  ASSERT_EQ(row->text(DownloadWindow::kMd5Column), "校验MD5");
  ClickCell(Control<QTreeWidget>(&window, "下载树形框"), row, DownloadWindow::kMd5Column);
  ASSERT_TRUE(test::WaitUntil([&] { return row->text(DownloadWindow::kMd5Column) != "校验MD5"; }));
  EXPECT_EQ(row->text(DownloadWindow::kMd5Column), ToQ(Md5OfBytes(content)));
  EXPECT_EQ(row->foreground(DownloadWindow::kMd5Column).color().rgba(), kDigestMatchColour);
}

// A program without a digest is written as NAME.未校验: that is the file the question is about.
TEST_F(RemoteWindowsTest, AnUncheckedProgramAsksOnlyAboutTheFileItWrites) {
  const std::string package(5000, 'e');
  HeldServer server(package);
  server.release = true;
  tool.Write("扩展功能/t.EXE", "checked copy");
  Read(UpdateSection("38", "x") + "-文件开始-" + FileLine("t.EXE", server.Url("/t.EXE"), "无", "工具") + "-文件结束-");
  DownloadWindow window(context);
  window.show();
  ASSERT_TRUE(test::WaitUntil([&] { return window.Filled(); }));
  QTest::mouseClick(DownloadButton(window, 0), Qt::LeftButton);
  EXPECT_TRUE(ui.questions.empty());  // t.EXE is not touched
  ASSERT_TRUE(test::WaitUntil([&] { return StatusOf(window, 0) == "[Inet]未校验，已存为 t.EXE.未校验"; }));
  EXPECT_EQ(tool.Read("扩展功能/t.EXE"), "checked copy");
  EXPECT_EQ(tool.Read("扩展功能/t.EXE.未校验"), package);

  tool.Write("扩展功能/t.EXE.未校验", "kept");
  ui.yesNoAnswers = {false};
  QTest::mouseClick(DownloadButton(window, 0), Qt::LeftButton);
  EXPECT_EQ(ui.questions, std::vector<std::string>{"覆盖文件: 是否覆盖文件"});
  EXPECT_EQ(tool.Read("扩展功能/t.EXE.未校验"), "kept");
}

TEST_F(RemoteWindowsTest, TheLogTabCarriesItsHeading) {
  DownloadWindow window(context);
  auto* heading = Control<QLabel>(&window, "更新日志");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text(), "更新日志");
  // The heading must sit inside page 1 of the tab widget, the 更新公告 page.
  EXPECT_TRUE(Control<QTabWidget>(&window, "选择夹EX1")->widget(1)->isAncestorOf(heading));
}

TEST_F(RemoteWindowsTest, StatusStripItems) {
  // Answers every request with a JSON count of 7; StartNoticeUpdates is expected to show it in
  // item 5.
  test::LoopbackServer count([](const test::RecordedRequest&, test::LoopbackConnection& connection) {
    connection.Send(test::Response("200 OK", "", R"({"zx":"7"})"));
    return false;
  });
  std::string counted = UpdateSection("39", "x");
  counted.replace(counted.find("http://127.0.0.1:1/"), 19, count.Url("/zx"));
  Read(counted);
  MainWindow window(context);
  auto* strip = Control<StatusStrip>(&window, "状态条Ex1");
  // Item 0 asks about the newer version 39 and offers the 更新 folder under the tool folder as the
  // target.
  QTest::mouseClick(strip->item(0), Qt::LeftButton);  // No to the question
  EXPECT_EQ(ui.questions,
            std::vector<std::string>{"QX综合工具: 发现新版本 39，是否下载到 " + tool.path() + "\\更新\\？"});
  QTest::mouseClick(strip->item(4), Qt::LeftButton);
  EXPECT_EQ(opened, std::vector<std::string>{"https://feedback.example/"});

  StartNoticeUpdates(remote, window);  // on the fake clock cycles follow each other at once
  ASSERT_TRUE(test::WaitUntil([&] { return strip->itemText(5) == "在线人数：7"; }));
  remote.StopUpdates();
  QApplication::processEvents();
  EXPECT_EQ(ui.questions.size(), 1u);  // the click asked already: the thread does not ask again

  std::string note = UpdateSection("38", "x");
  // Once a note puts a javascript: link in the feedback field, clicking item 4 must open nothing,
  // so opened keeps its one entry.
  note.replace(note.find("https://feedback.example/"), 25, "javascript:alert(1)");
  Read(note);
  QTest::mouseClick(strip->item(4), Qt::LeftButton);
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace qx
