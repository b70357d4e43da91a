/*
 * Checks the main window end to end: its first size and position, the QX.INI size and IP settings
 * read on open and written on close, the function list and tray menu (four pages, then extension
 * programs), page windows, the status strip and edge docking. The fixture queues posts on qApp,
 * records shell opens and starts programs through a fake starter. Open registers the page
 * factories and shows the window. Tests that follow icon loading swap ui.post for test::HeldPosts,
 * so that each batch reaches the window only when the test runs it.
 */
#include "app/ui/main_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <filesystem>

#include "app/ui/edge_docker.h"
#include "app/ui/page_windows.h"
#include "app/ui/status_strip.h"
#include "app/ui/tray_menu.h"
#include "common/platform/fake/fake_program_starter.h"
#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "gui/page_factories.h"
#include "gui_test_support.h"
#include "support/pe_maker.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tool/builtin_presets.h"
#include "tool/tool_settings.h"
#include "tool/ui/tool_icon_feed.h"
#include "tool/ui/tool_list.h"

namespace qx {
namespace {

using test::Control;

// The primary screen's size sets the expected clamps and the home position.
QSize Screen() { return QGuiApplication::primaryScreen()->size(); }

class MainWindowTest : public ::testing::Test {
 protected:
  // toolDir and every context callback are set here, before any test calls Open, because the
  // window reads them when it is made.
  MainWindowTest() {
    values.toolDir = tool.path();
    ui.post = [](std::function<void()> closure) {  // to the event loop, as the program's UiPort does
      QMetaObject::invokeMethod(qApp, std::move(closure), Qt::QueuedConnection);
    };
    // Shell opens are recorded and always reported as successful.
    context.openWithShell = [this](const std::string& path) {
      opened.push_back(path);
      return true;
    };
    context.programStarter = &starter;
  }

  std::vector<std::string> StartedPaths() const {
    std::vector<std::string> paths;
    for (const auto& start : starter.started) paths.push_back(start.path);
    return paths;
  }

  // Page factories are added before show, because the four page entries are expected right after
  // Open.
  std::unique_ptr<MainWindow> Open() {
    auto window = std::make_unique<MainWindow>(context);
    AddPageFactories(window->Pages());
    window->show();
    return window;
  }

  QStringList ListEntries(const MainWindow& window) {
    QStringList entries;
    auto* list = Control<QListWidget>(&window, "功能列表");
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    return entries;
  }

  // Exactly one row must match. Each poll scrolls again, because arriving batches can lay the list
  // out anew. The click lands on the row's centre in viewport coordinates.
  void ClickEntry(MainWindow& window, const QString& text) {
    auto* list = Control<QListWidget>(&window, "功能列表");
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // Thousands of rows are placed a batch at a time: far ones can be reached a moment later.
    ASSERT_TRUE(test::WaitUntil([&] {
      list->scrollToItem(items[0]);
      const QRect placed = list->visualItemRect(items[0]);  // empty until the row is placed
      return placed.isValid() && list->viewport()->rect().contains(placed.center());
    }));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
  }

  // Returns null unless the text matches exactly one row.
  QListWidgetItem* Entry(const MainWindow& window, const QString& text) {
    const QList<QListWidgetItem*> items = Control<QListWidget>(&window, "功能列表")->findItems(text, Qt::MatchExactly);
    return items.size() == 1 ? items[0] : nullptr;
  }

  // The colour in the middle of an entry's picture (transparent while it is blank).
  QColor IconMiddle(const MainWindow& window, const QString& text) {
    // A missing entry gives an invalid colour, so comparisons fail instead of crashing.
    QListWidgetItem* item = Entry(window, text);
    if (!item) return {};
    return item->icon().pixmap(kToolIconSize, kToolIconSize).toImage().pixelColor(kToolIconSize / 2, kToolIconSize / 2);
  }

  // Writes count programs p0.exe, p1.exe ... carrying a red icon.
  void WriteRedPrograms(int count) {
    // One PE image with a 32-pixel red icon is reused for every program.
    const std::string red = test::MakePeImageWithResources(test::MakeIconResources({{32, 0xFFFF0000}}));
    for (int i = 0; i < count; ++i) tool.Write("扩展功能/p" + std::to_string(i) + ".exe", red);
  }

  // Reads from section 配置 of QX.INI in the tool folder.
  std::string Setting(const char* key) { return ReadItem(tool / "QX.INI", "配置", key); }

  test::TempDir tool;
  ToolValues values;
  test::ScriptedUi ui;
  AppContext context{values, ui};
  std::vector<std::string> opened;
  test::FakeProgramStarter starter;
};

// A first start opens at 200x300, stays on top and sits at MainWindowHome for the screen size.
// Closing writes that size back.
TEST_F(MainWindowTest, FirstStartIsSmallOnTopAtEightyTenPercent) {
  auto window = Open();
  EXPECT_EQ(window->windowTitle(), "QX综合工具");
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window->size(), QSize(200, 300));
  const ScreenPoint home = MainWindowHome({Screen().width(), Screen().height()});
  EXPECT_EQ(window->pos(), QPoint(home.x, home.y));
  window->close();
  EXPECT_EQ(Setting("宽度"), "200");
  EXPECT_EQ(Setting("高度"), "300");
}

// A width of 150 is raised to the 200 minimum, and the height is kept but capped at the screen
// height. The stored IP is read into values on open.
TEST_F(MainWindowTest, SizeBelowTheMinimumOpensAndIsWrittenBackAtTheMinimum) {
  tool.Write("QX.INI", Utf8ToGbk("[配置]\r\n宽度=150\r\n高度=640\r\n本机IP=192.0.2.7\r\n"));
  auto window = Open();
  EXPECT_EQ(window->size(), QSize(200, std::min(640, Screen().height())));
  EXPECT_EQ(values.localIp, "192.0.2.7");
  window->close();
  EXPECT_EQ(Setting("宽度"), "200");
}

// An overflowing width is capped at the screen width, and a height that does not parse falls back
// to 300.
TEST_F(MainWindowTest, GarbageSizesNeverOpenBeyondTheScreen) {
  tool.Write("QX.INI", Utf8ToGbk("[配置]\r\n宽度=99999999999\r\n高度=x\r\n"));
  auto window = Open();
  EXPECT_LE(window->width(), Screen().width());
  EXPECT_EQ(window->height(), 300);
}

// The tool folder is a plain file, so nothing can be created under it, yet the window uses its
// default size, the page opens and the window closes.
TEST_F(MainWindowTest, UnwritableToolDirStillOpensAndCloses) {
  tool.Write("file", "");
  values.toolDir = tool / "file";
  auto window = Open();
  EXPECT_EQ(window->size(), QSize(200, 300));
  ClickEntry(*window, "引擎配置");  // the tool folders cannot be made: the page still opens
  EXPECT_NE(test::TopLevel("引擎配置"), nullptr);
  window->close();
  EXPECT_FALSE(window->isVisible());
}

// Programs are sorted by name after the pages (a.exe, a.lnk, b.exe), whatever order they were
// written in. In the tray they sit under the 扩展功能 submenu, between the page entries and 显示 and 退出.
TEST_F(MainWindowTest, NavigationAndTrayMenuListPagesThenSortedPrograms) {
  for (const char* name : {"b.exe", "a.lnk", "a.exe"}) tool.Write(std::string("扩展功能/") + name, "");
  auto window = Open();
  EXPECT_EQ(ListEntries(*window),
            (QStringList{"引擎配置", "微端管理", "文件同步", "目录管理", "a.exe", "a.lnk", "b.exe"}));
  ASSERT_TRUE(
      test::WaitUntil([&] { return !window->ExtensionsArriving(); }));  // the menu's programs come after the show
  EXPECT_EQ(window->TrayMenu()->objectName(), "TrayMenu");
  EXPECT_EQ(MenuEntries(window->TrayMenu()),
            (QStringList{"引擎配置", "微端管理", "文件同步", "目录管理", "扩展功能", "扩展功能/a.exe", "扩展功能/a.lnk",
                         "扩展功能/b.exe", "显示", "退出"}));
}

TEST_F(MainWindowTest, WithoutExtensionProgramsOnlyThePages) {
  auto window = Open();
  EXPECT_EQ(ListEntries(*window), (QStringList{"引擎配置", "微端管理", "文件同步", "目录管理"}));
  EXPECT_EQ(MenuEntries(window->TrayMenu()),
            (QStringList{"引擎配置", "微端管理", "文件同步", "目录管理", "扩展功能", "显示", "退出"}));
}

// 2000 programs plus four pages give 2004 rows. The last row is clicked only once arrival has
// ended, and its path is joined with backslashes.
TEST_F(MainWindowTest, ThousandsOfExtensionFilesAreAllListed) {
  std::filesystem::create_directories(tool / "扩展功能");
  for (int i = 0; i < 2000; ++i) tool.Write("扩展功能/p" + std::to_string(i) + ".exe", "");
  auto window = Open();
  EXPECT_EQ(ListEntries(*window).size(), 2004);
  // Arriving icons and tray entries lay the list out again: the click waits for them.
  ASSERT_TRUE(test::WaitUntil([&] { return !window->ExtensionsArriving(); }));
  ClickEntry(*window, "p1999.exe");
  EXPECT_EQ(StartedPaths(), (std::vector<std::string>{tool.path() + "\\扩展功能\\p1999.exe"}));
}

// The names are there when the window first shows; the icons are read afterwards and
// arrive batch by batch through the UiPort, as do the tray menu's entries.
TEST_F(MainWindowTest, ProgramsAreListedBeforeTheirIconsArriveAndTheIconsFollow) {
  // Three full batches plus five programs, so the last batch is partial.
  const int programs = 3 * ToolIconFeed::kBatchSize + 5;
  WriteRedPrograms(programs);
  tool.Write("扩展功能/plain.lnk", "");
  test::HeldPosts posts;
  ui.post = posts.Hook();
  auto window = Open();
  const QStringList entries = ListEntries(*window);
  // Four pages, the programs and plain.lnk.
  ASSERT_EQ(entries.size(), 4 + programs + 1);
  EXPECT_EQ(entries.back(), "plain.lnk");
  // With every post held, names are listed but every icon is blank (alpha 0) and the tray's
  // program menu is empty.
  EXPECT_TRUE(window->ExtensionsArriving());
  for (const QString& name : {QString("p0.exe"), QString("p42.exe"), QString("plain.lnk")})
    EXPECT_EQ(IconMiddle(*window, name).alpha(), 0) << "blank before its icon is read: " << name.toStdString();
  EXPECT_TRUE(ProgramMenu(window->TrayMenu())->actions().isEmpty());

  // Each poll runs every held post, because the reader keeps posting new batches.
  ASSERT_TRUE(test::WaitUntil([&] {
    posts.RunAll();
    return !window->ExtensionsArriving();
  }));
  for (int i = 0; i < programs; ++i) ASSERT_EQ(IconMiddle(*window, QString("p%1.exe").arg(i)), QColor(Qt::red)) << i;
  const QImage plain = Entry(*window, "plain.lnk")->icon().pixmap(kToolIconSize, kToolIconSize).toImage();
  EXPECT_EQ(plain.pixelColor(0, 0), QColor(Qt::black)) << "the file type's icon on the opaque ground";
  EXPECT_EQ(ListEntries(*window), entries) << "the entries stay as they were";
  const QStringList menu = MenuEntries(window->TrayMenu());
  // The seven fixed menu entries are the four pages, the 扩展功能 submenu, 显示 and 退出. Index 5 is the
  // first program, because the submenu entry sits at 4.
  ASSERT_EQ(menu.size(), 7 + programs + 1);
  EXPECT_EQ(menu[5], "扩展功能/p0.exe");
  EXPECT_EQ(menu[5 + programs], "扩展功能/plain.lnk");
  ClickEntry(*window, "p42.exe");
  EXPECT_EQ(StartedPaths(), (std::vector<std::string>{tool.path() + "\\扩展功能\\p42.exe"}));
}

// The reader is held up by batches the user-interface thread has not taken: closing or
// destroying the window ends it there (the test would hang otherwise), and what is still
// on its way is dropped without touching the window.
TEST_F(MainWindowTest, ClosingWhileIconsLoadEndsTheReading) {
  // traySlices is a ceiling division: for example, 10 programs in slices of 4 give 3 tray posts.
  const int programs = 8 * ToolIconFeed::kBatchSize;
  const int slice = static_cast<int>(kProgramSlice);
  const int traySlices = (programs + slice - 1) / slice;
  WriteRedPrograms(programs);
  const QString secondBatch = QString("p%1.exe").arg(ToolIconFeed::kBatchSize);
  // Runs once closing before destruction and once destroying an open window.
  for (const bool closeFirst : {true, false}) {
    test::HeldPosts posts;
    ui.post = posts.Hook();
    auto window = Open();
    // Runs one post per poll until the first batch has painted p0.exe red.
    ASSERT_TRUE(test::WaitUntil([&] {
      posts.RunOne();
      return IconMiddle(*window, "p0.exe") == QColor(Qt::red);
    }));
    // The reader queues at most kBatchesAhead batches that have not been taken, and this waits
    // until it reaches that limit.
    ASSERT_TRUE(test::WaitUntil([&] { return posts.Held() >= ToolIconFeed::kBatchesAhead; }));
    if (closeFirst) {
      window->close();
      posts.RunAll();
      EXPECT_EQ(IconMiddle(*window, secondBatch).alpha(), 0) << "a batch that arrives after the close is dropped";
    }
    // Held posts run after destruction too. They must not touch the destroyed window.
    window.reset();
    posts.RunAll();
    // The tray's slices, the batch shown and those the reader got ahead by.
    EXPECT_LE(posts.Posted(), traySlices + 1 + ToolIconFeed::kBatchesAhead) << "the reader stopped where it waited";
  }
}

// Each page entry opens one top-level window. 目录管理 opens the window named 引擎管理. A second click
// must return the same window from Pages().Find.
TEST_F(MainWindowTest, PageEntriesOpenOneWindowEach) {
  auto window = Open();
  const std::pair<const char*, const char*> pages[] = {
      {"引擎配置", "引擎配置"}, {"微端管理", "微端管理"}, {"文件同步", "文件同步"}, {"目录管理", "引擎管理"}};
  for (const auto& [entry, name] : pages) {
    ClickEntry(*window, entry);
    QWidget* page = test::TopLevel(name);
    ASSERT_NE(page, nullptr) << name;
    EXPECT_EQ(page->windowTitle(), name);
    ClickEntry(*window, entry);
    EXPECT_EQ(window->Pages().Find(name), page);  // brought forward, not made twice
  }
}

// Opening engine configuration overwrites an edited preset with the built-in one, writes the
// launcher preset and creates 登录器备份.
TEST_F(MainWindowTest, OpeningEngineConfigurationRestoresTheBuiltInPresets) {
  tool.Write("预设配置/默认.引擎预设", "edited");
  auto window = Open();
  ClickEntry(*window, "引擎配置");
  EXPECT_EQ(tool.Read("预设配置/默认.引擎预设"), BuiltInEnginePreset());
  EXPECT_EQ(tool.Read("预设配置/默认.登录器预设"), BuiltInLauncherPreset());
  EXPECT_TRUE(std::filesystem::is_directory(tool / "登录器备份"));
}

// gone.lnk is deleted after listing: clicking it starts nothing and gives no notice.
// MapEdit.desktop is started from the tray submenu. Both starts go through the starter, not the
// shell.
TEST_F(MainWindowTest, ExtensionProgramStartsAndAVanishedOneIsIgnored) {
  tool.Write("扩展功能/工具.exe", "");
  tool.Write("扩展功能/MapEdit.desktop", "");
  tool.Write("扩展功能/gone.lnk", "");
  auto window = Open();
  ASSERT_TRUE(test::WaitUntil([&] { return !window->ExtensionsArriving(); }));
  std::filesystem::remove(tool / "扩展功能/gone.lnk");
  ClickEntry(*window, "gone.lnk");
  ClickEntry(*window, "工具.exe");
  for (QAction* action : window->TrayMenu()->findChild<QMenu*>("扩展功能")->actions())
    if (action->text() == "MapEdit.desktop") action->trigger();
  EXPECT_EQ(StartedPaths(), (std::vector<std::string>{tool.path() + "\\扩展功能\\工具.exe",
                                                      tool.path() + "\\扩展功能\\MapEdit.desktop"}));
  EXPECT_TRUE(opened.empty()) << "programs are started, not opened by the shell";
  EXPECT_TRUE(ui.notices.empty());
}

// The starter's failure text is not shown. The notice names only the file.
TEST_F(MainWindowTest, AProgramThatCannotStartSaysSo) {
  tool.Write("扩展功能/Old.lnk", "");
  starter.failure = "Wine is not installed (wine not found)";
  auto window = Open();
  ClickEntry(*window, "Old.lnk");
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"启动失败：Old.lnk"}));
}

// 显示 moves the window back from (5,5) to its home position. 退出 hides it and saves the 320x480 size
// it had.
TEST_F(MainWindowTest, TrayMenuShowsAndExits) {
  auto window = Open();
  window->move(5, 5);
  QMenu* menu = window->TrayMenu();
  const auto trigger = [menu](const QString& text) {
    for (QAction* action : menu->actions())
      if (action->text() == text) action->trigger();
  };
  trigger("显示");
  const ScreenPoint home = MainWindowHome({Screen().width(), Screen().height()});
  EXPECT_EQ(window->pos(), QPoint(home.x, home.y));
  trigger("文件同步");
  EXPECT_NE(test::TopLevel("文件同步"), nullptr);
  window->resize(320, 480);
  trigger("退出");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Setting("宽度"), "320");
  EXPECT_EQ(Setting("高度"), "480");
}

// Item 0 runs the update check, items 2 and 3 open their windows, and item 4 opens the feedback
// link through the shell. SetStatusText replaces item 5's text.
TEST_F(MainWindowTest, StatusStripItemsAndClicks) {
  int updateChecks = 0;
  context.checkForUpdate = [&] { ++updateChecks; };
  context.feedbackLink = [] { return std::string("https://example.org/feedback"); };
  auto window = Open();
  auto* strip = Control<StatusStrip>(window.get(), "状态条Ex1");
  const QStringList texts = {"Var：38", "", "下载更新", "设置", "问题反馈", "在线人数"};
  for (int i = 0; i < StatusStrip::kItemCount; ++i) EXPECT_EQ(strip->itemText(i), texts[i]) << i;

  QTest::mouseClick(strip->item(0), Qt::LeftButton);
  EXPECT_EQ(updateChecks, 1);
  QTest::mouseClick(strip->item(2), Qt::LeftButton);
  EXPECT_NE(test::TopLevel("下载更新"), nullptr);
  QTest::mouseClick(strip->item(3), Qt::LeftButton);
  EXPECT_NE(test::TopLevel("设置"), nullptr);
  QTest::mouseClick(strip->item(4), Qt::LeftButton);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/feedback"}));
  window->SetStatusText(5, "在线人数：12");
  EXPECT_EQ(strip->itemText(5), "在线人数：12");
}

// With the cursor away from it, a window touching the left edge slides out until one pixel
// remains: x = 1 - width, so a width of 216 gives -215. With the cursor on that pixel it slides
// back to 0.
TEST_F(MainWindowTest, KeeperSlidesAnEdgeWindowAwayAndBack) {
  auto window = Open();
  QCursor::setPos(Screen().width() / 2, Screen().height() / 2);
  window->move(0, 100);
  window->Docker().Round();
  const int width = window->frameGeometry().width();
  EXPECT_EQ(window->frameGeometry().x(), 1 - width);
  QCursor::setPos(0, 150);
  window->Docker().Round();
  EXPECT_EQ(window->frameGeometry().x(), 0);
  window->move(300, 100);  // away from every edge: never moved
  QCursor::setPos(Screen().width() - 1, Screen().height() - 1);
  window->Docker().Round();
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(300, 100));
}

}  // namespace
}  // namespace qx
