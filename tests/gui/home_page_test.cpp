/*
 * Drives the engine window's home page with Qt Test over a sample server at D:\Mir\, a fake
 * platform and a scripted UI that answers questions and records notices. The fixture writes three
 * LF archives to the tool folder and sets the engine context before it builds the window, so the
 * first view already lists them. ui.post queues each closure on qApp, so worker results reach the
 * widgets only while the test lets events run. GatedArchives replaces the archive tool and holds
 * each extraction until the test opens its gate, so the window can be checked mid-extraction.
 */
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <filesystem>
#include <future>

#include "common/platform/fake/fake_platform.h"
#include "common/ui/hover_tip.h"
#include "common/ui/qt_text.h"
#include "engine/engine_family.h"
#include "engine/sample_installation.h"
#include "engine_window/ui/engine_window.h"
#include "gui_test_support.h"
#include "support/pe_maker.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/zip_maker.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::Control;
using Names = std::vector<std::string>;

// An extraction that waits until the test lets it finish, so the window can be looked at
// while the worker is busy.
class GatedArchives : public ArchiveTool {
 public:
  // Every request is recorded before the wait, so the test can read the target paths afterwards.
  // Only the first call fulfils started, because a promise can be set once. Every call then blocks
  // until gate is set. After that, later calls return at once, as the second, launcher-folder
  // request in the unpacking test does.
  ExtractResult Extract(const ExtractRequest& request) override {
    requests.push_back(request);
    if (requests.size() == 1) started.set_value();
    opened.wait();
    return {true, {}};
  }
  // opened is declared after gate and is built from gate's future, so gate must stay above it:
  // members are initialised in declaration order.
  std::promise<void> started, gate;
  // A shared future stays ready for every later Extract call once the gate is opened.
  std::shared_future<void> opened = gate.get_future().share();
  std::vector<ExtractRequest> requests;
};

// The engine window over the sample GEE server at D:\Mir\, the fake platform and a tool
// folder with LF packages and extension tools; posted closures reach the event loop.
class HomePageTest : public ::testing::Test {
 protected:
  // The tool-folder archives, the process table and the engine callbacks are all set before the
  // window is made, because the first test expects a filled LF list without any refresh.
  HomePageTest() {
    fs::create_directory(drive / "Mir");
    BuildSampleInstallation("D:\\Mir\\", kGee);
    // The mixed-case suffixes are all expected in the list, in this order, so the .zip match
    // ignores case.
    for (const char* file : {"引擎_LF.zip", "引擎_LF2.zip", "引擎_lf3.ZIP"}) tool.Write(file, "PK");
    // Only PID 10 lies under D:\Mir\, and only it is expected in the process list after the server
    // is chosen.
    fake.processes.Add(10, "D:\\Mir\\Mir200\\M2Server.exe").Add(11, "C:\\Windows\\explorer.exe");
    // Queued on qApp, a posted closure runs only when events are processed, for example while
    // test::WaitUntil polls.
    ui.post = [](std::function<void()> closure) {
      QMetaObject::invokeMethod(qApp, std::move(closure), Qt::QueuedConnection);
    };
    engine.drives = [] { return std::vector<std::string>{"D:"}; };
    engine.toolDir = tool.path();
    engine.platform = &platform;
    values.toolDir = tool.path();
    window = std::make_unique<EngineWindow>(context, engine);
    window->show();
  }

  // The answer is queued before the click so that the chooser takes it as the user's reply. Later
  // expectations show the folder with a trailing backslash, so the window adds it.
  void ChooseServer() {
    ui.folderAnswers.push_back("D:\\Mir");
    QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_选择版本目录"), Qt::LeftButton);
  }
  QToolBar* ToolBar() { return Control<QToolBar>(window.get(), "引擎_工具条"); }
  QStringList Items() {
    QStringList texts;
    for (QAction* action : ToolBar()->actions()) texts << action->text();
    return texts;
  }
  // Triggers the action directly instead of clicking its button, and stops at the first action
  // with that text. A missing item is a non-fatal failure, so the test goes on.
  void ClickItem(const QString& text) {
    for (QAction* action : ToolBar()->actions())
      if (action->text() == text) return action->trigger();
    ADD_FAILURE() << "no item " << text.toStdString();
  }
  // Each row becomes "name|pid", for example "M2Server.exe|10".
  QStringList ProcessRows() {
    QStringList rows;
    auto* list = Control<QTreeWidget>(window.get(), "引擎_进程列表");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      rows << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1);
    return rows;
  }
  int CurrentTab() { return Control<QTabWidget>(window.get(), "引擎配置选择夹")->currentIndex(); }

  // The order of these members matters: platform is built from fake and archives, and context from
  // values and ui. window is declared last, so it is destroyed first, before everything it refers
  // to.
  test::TempDrive drive;
  test::TempDir tool;
  test::FakePlatform fake;
  GatedArchives archives;
  // Every part comes from the fake except the archive tool, which is the gated one.
  Platform platform{fake.processes, fake.windows, fake.commands, archives,     fake.shell,
                    fake.registry,  fake.machine, fake.clock,    fake.programs};
  ToolValues values;
  test::ScriptedUi ui;
  AppContext context{values, ui};
  EngineContext engine;
  std::unique_ptr<EngineWindow> window;
};

// The toolbar starts with nine items. 996Pc leaves only the home item and one "等待开发" notice. GEE
// drops "安装插件" and has eight items. The home button is at least 50 wide and the others at least
// 40, and every button carries a non-empty hover tip.
TEST_F(HomePageTest, TheToolBarFollowsTheFamilyWithItsWidthsAndTips) {
  EXPECT_EQ(Items(), (QStringList{"首页", "删除exedll", "解压引擎", "安装插件", "预设配置", "预设登录器", "预设内挂",
                                  "生成列表", "扩展功能"}));
  for (QAction* action : ToolBar()->actions()) {
    QWidget* button = ToolBar()->widgetForAction(action);
    EXPECT_GE(button->minimumWidth(), action->text() == "首页" ? 50 : 40);
    ASSERT_NE(button->findChild<HoverTip*>(), nullptr);
    EXPECT_EQ(button->findChild<HoverTip*>()->text().isEmpty(), false);
  }
  EXPECT_EQ(ToolBar()->widgetForAction(ToolBar()->actions()[1])->findChild<HoverTip*>()->text(),
            "删除所有*.exe\r\n删除所有*.dll\r\n去除所有文件和文件夹只读属性");
  auto* family = Control<QTabBar>(window.get(), "引擎_选择夹");
  family->setCurrentIndex(k996Pc);
  EXPECT_EQ(Items(), QStringList{"首页"});
  EXPECT_EQ(ui.notices, Names{"等待开发"});
  family->setCurrentIndex(kGee);
  EXPECT_EQ(Items(), (QStringList{"首页", "删除exedll", "解压引擎", "预设配置", "预设登录器", "预设内挂", "生成列表",
                                  "扩展功能"}));
  auto* lf = Control<QComboBox>(window.get(), "引擎_LF版本");
  // All three archives are listed in write order and the first is selected.
  ASSERT_EQ(lf->count(), 3);
  EXPECT_EQ(lf->itemText(0), "引擎_LF.zip");
  EXPECT_EQ(lf->itemText(2), "引擎_lf3.ZIP");
  EXPECT_EQ(lf->currentIndex(), 0);
  EXPECT_TRUE(Control<QRadioButton>(window.get(), "LF引擎")->isChecked());
  EXPECT_EQ(Control<QComboBox>(window.get(), "引擎_老GOM功能插件")->currentText(), "不安装");
  EXPECT_EQ(Control<QComboBox>(window.get(), "引擎_老GOM反挂插件")->count(), 3);
  EXPECT_EQ(Control<QPushButton>(window.get(), "引擎_解压插件包")->findChild<HoverTip*>()->text(),
            "解压软件目录下 插件_GOM.ZIP\r\n此插件集合包为个人整理\r\n压缩包内不改变目录结构可随意修改文件");
}

// The process list is empty until a server is chosen. Recognising the folder switches the family
// tab to GEE, which rebuilds the toolbar and fills the list.
TEST_F(HomePageTest, RecognitionRefreshesTheToolBarAndTheProcessList) {
  EXPECT_TRUE(ProcessRows().isEmpty());
  ChooseServer();
  EXPECT_EQ(Control<QTabBar>(window.get(), "引擎_选择夹")->currentIndex(), kGee);
  EXPECT_EQ(Items().size(), 8);
  EXPECT_EQ(ProcessRows(), QStringList{"M2Server.exe|10"});
  auto* list = Control<QTreeWidget>(window.get(), "引擎_进程列表");
  EXPECT_EQ(list->headerItem()->text(0), "进程");
  EXPECT_EQ(list->headerItem()->text(1), "PID");

  // A process started later appears only after the refresh button, after the existing rows.
  fake.processes.Add(12, "D:\\Mir\\LoginGate\\LoginGate.exe");
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_刷新结束进程"), Qt::LeftButton);
  EXPECT_EQ(ProcessRows(), (QStringList{"M2Server.exe|10", "LoginGate.exe|12"}));
  // The yes answer is queued before the click that asks the question.
  ui.yesNoAnswers.push_back(true);
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_一键结束进程"), Qt::LeftButton);
  EXPECT_EQ(ui.questions.back(), "一键结束: 是否结束【D:\\Mir\\】下【所有进程】");
  EXPECT_TRUE(ProcessRows().isEmpty());
  // Termination runs over the listed processes from the last row to the first.
  EXPECT_EQ(fake.processes.terminated, (std::vector<ProcessId>{12, 10}));
}

// An item that needs a server only raises a notice and keeps the home tab. With the launcher text
// cleared, "预设内挂" asks for the launcher folder in the same way.
TEST_F(HomePageTest, ItemsShowTheirPagesOrSayWhatIsMissing) {
  ClickItem("预设配置");
  EXPECT_EQ(ui.notices, Names{"请选择版本目录"});
  EXPECT_EQ(CurrentTab(), kHomeTab);
  ChooseServer();
  ClickItem("生成列表");
  EXPECT_EQ(CurrentTab(), kServerListTab);
  ClickItem("首页");
  EXPECT_EQ(CurrentTab(), kHomeTab);
  Control<QComboBox>(window.get(), "引擎_当前登录器")->setEditText("");
  ClickItem("预设内挂");
  EXPECT_EQ(ui.notices.back(), "请选择登录器目录");
  EXPECT_EQ(CurrentTab(), kHomeTab);
}

// Picks the second archive, confirms, then waits on started, because the worker is now blocked
// inside Extract.
TEST_F(HomePageTest, UnpackingRunsOnAWorkerWithTheControlsHeldAndProgressShown) {
  ChooseServer();
  Control<QComboBox>(window.get(), "引擎_LF版本")->setCurrentIndex(1);
  ui.yesNoAnswers.push_back(true);
  ClickItem("解压引擎");
  EXPECT_EQ(ui.questions.back(), "解压引擎: 是否解压【引擎_LF2.zip】覆盖【D:\\Mir\\】");
  archives.started.get_future().wait();
  // The label is set by a posted closure, so the test polls for it instead of reading it once.
  ASSERT_TRUE(test::WaitUntil([this] {
    return Control<QLabel>(window.get(), "引擎_首页进度文字")->text().startsWith("正在解压 引擎_LF2.zip");
  }));
  // While the worker runs, the toolbar and the page buttons are disabled, the progress bar shows,
  // and no notice has been given yet.
  EXPECT_FALSE(ToolBar()->isEnabled());
  EXPECT_FALSE(Control<QPushButton>(window.get(), "引擎_刷新结束进程")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>(window.get(), "引擎_解压插件包")->isEnabled());
  EXPECT_TRUE(Control<QProgressBar>(window.get(), "引擎_首页进度")->isVisible());
  EXPECT_TRUE(ui.notices.empty()) << "nothing said before the work ends";

  // Opening the gate lets the first extraction finish. The second one then passes straight
  // through, and a single "完成" notice follows once the controls are enabled again.
  archives.gate.set_value();
  ASSERT_TRUE(test::WaitUntil([this] { return !ui.notices.empty(); }));
  EXPECT_EQ(ui.notices, Names{"完成"});
  EXPECT_TRUE(ToolBar()->isEnabled());
  EXPECT_TRUE(Control<QPushButton>(window.get(), "引擎_一键结束进程")->isEnabled());
  EXPECT_FALSE(Control<QProgressBar>(window.get(), "引擎_首页进度")->isVisible());
  ASSERT_EQ(archives.requests.size(), 2u) << "the server, then the launcher folder";
  // The archive path is the tool folder joined with a backslash.
  EXPECT_EQ(archives.requests[0].archive, tool.path() + "\\引擎_LF2.zip");
  EXPECT_EQ(archives.requests[1].folder, "D:\\Mir\\登录器\\");
}

// MapEdit.exe carries a 16-pixel red and a 40-pixel blue image, Small.exe a 32-pixel green one,
// and the third tool has no resources. Tools/Other.exe lies outside 扩展功能 and is not listed, so
// three items are expected.
TEST_F(HomePageTest, TheExtensionPageShowsEachToolWithItsOwnIconAndStartsIt) {
  tool.Write("扩展功能/MapEdit.exe",
             test::MakePeImageWithResources(test::MakeIconResources({{16, 0xFFFF0000}, {40, 0xFF0000FF}})));
  tool.Write("扩展功能/Small.exe", test::MakePeImageWithResources(test::MakeIconResources({{32, 0xFF00FF00, 8}})));
  tool.Write("扩展功能/无极数据库编辑器.exe", "MZ");
  tool.Write("Tools/Other.exe", "MZ");
  ChooseServer();
  ClickItem("扩展功能");
  EXPECT_EQ(CurrentTab(), kExtensionTab);
  auto* list = Control<QListWidget>(window.get(), "引擎_扩展工具表");
  EXPECT_EQ(list->viewMode(), QListView::IconMode);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "MapEdit.exe");
  const QImage icon = list->item(0)->icon().pixmap(32, 32).toImage();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  // A 32-pixel request takes the 40-pixel image, the closest size, scaled down, so the centre is
  // blue.
  EXPECT_EQ(icon.pixelColor(16, 16), QColor(0, 0, 255)) << "the 40-pixel image, the closest, scaled down";
  const QImage small = list->item(1)->icon().pixmap(32, 32).toImage();
  EXPECT_EQ(small.pixelColor(16, 16), QColor(0, 255, 0));
  EXPECT_EQ(small.pixelColor(1, 1), QColor(Qt::black)) << "what the icon leaves transparent is opaque black";
  EXPECT_EQ(small.pixelColor(1, 1).alpha(), 255);

  // Activating a tool starts it with the server folder as its only argument and writes one
  // registry string.
  emit list->itemActivated(list->item(2));
  ASSERT_EQ(fake.programs.started.size(), 1u);
  EXPECT_EQ(fake.programs.started[0].arguments, Names{"D:\\Mir\\"});
  EXPECT_EQ(fake.registry.strings.size(), 1u);
  // A tool deleted after listing is not started. The notice names it by its relative path.
  fs::remove(tool / "扩展功能/MapEdit.exe");
  emit list->itemActivated(list->item(0));
  EXPECT_EQ(ui.notices.back(), "扩展功能\\MapEdit.exe缺失");

  // The chooser's reply is a file here. The fake shell records a shortcut named after it with an
  // upper-case .LNK in 扩展功能, and the list is then read again.
  ui.folderAnswers.push_back(tool / "Tools/Other.exe");
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_扩展工具_添加工具"), Qt::LeftButton);
  EXPECT_EQ(ui.prompts.back(), "请选择支持命令行调用要创建快捷方式的工具");
  ASSERT_EQ(fake.shell.shortcuts.size(), 1u);
  EXPECT_EQ(std::get<1>(fake.shell.shortcuts[0]), tool.path() + "\\扩展功能\\Other.LNK");
  EXPECT_EQ(list->count(), 2) << "refilled: the vanished tool is gone";
  // With no answer queued the chooser returns nothing, and the prompt text comes back as a notice.
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_扩展工具_添加工具"), Qt::LeftButton);
  EXPECT_EQ(ui.notices.back(), "请选择支持命令行调用要创建快捷方式的工具");
}

// A missing 插件_GOM.zip gives one notice. Once the file exists and the gate is already open, the
// extraction runs straight through into a folder named after the archive beside the tool. The
// notice count stays 1, so success is not announced.
TEST_F(HomePageTest, ThePluginCollectionIsUnpackedNextToTheTool) {
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_解压插件包"), Qt::LeftButton);
  EXPECT_EQ(ui.notices, Names{"插件_GOM.zip文件缺失"});
  tool.Write("插件_GOM.zip", "PK");
  archives.gate.set_value();
  QTest::mouseClick(Control<QPushButton>(window.get(), "引擎_解压插件包"), Qt::LeftButton);
  ASSERT_TRUE(test::WaitUntil([this] { return !archives.requests.empty() && ToolBar()->isEnabled(); }));
  EXPECT_EQ(archives.requests[0].folder, tool.path() + "\\插件_GOM");
  EXPECT_EQ(ui.notices.size(), 1u) << "a good extraction is not announced";
}

}  // namespace
}  // namespace qx
