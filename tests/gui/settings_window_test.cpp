/*
 * Tests of SettingsWindow over a temporary tool folder whose profile file already holds the local
 * address. The fixture points ui.post at the Qt event loop, so anything the address search posts
 * from its worker lands only when that loop runs. Each test creates the window with new and reads
 * its controls by object name. Only after deleting the window does a test read the stored address
 * back, to see what closing saved.
 */
#include "app/ui/settings_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/profile/profile_file.h"
#include "gui_test_support.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tool/tool_settings.h"

namespace qx {
namespace {

using test::Control;

class SettingsWindowTest : public ::testing::Test {
 protected:
  SettingsWindowTest() {
    // The address is set both in memory and in QX.INI, so each test starts with the two agreeing
    // and can tell whether closing kept or replaced it.
    values.toolDir = tool.path();
    values.localIp = "192.0.2.1";
    SaveLocalIp(tool.path(), values.localIp);
    ui.post = [](std::function<void()> closure) {  // to the event loop, as the program's UiPort does
      QMetaObject::invokeMethod(qApp, std::move(closure), Qt::QueuedConnection);
    };
  }

  // Reads 本机IP from section 配置 of the tool folder's QX.INI, the value each test compares after
  // deleting the window.
  std::string Stored() { return ReadItem(tool / "QX.INI", "配置", "本机IP"); }

  test::TempDir tool;
  ToolValues values;
  test::ScriptedUi ui;
  AppContext context{values, ui};
};

TEST_F(SettingsWindowTest, ShowsLocalIpAndKeepsItWhenTextIsTypedByHand) {
  auto* window = new SettingsWindow(context);
  auto* box = Control<QLineEdit>(window, "设置_本机IP");
  EXPECT_EQ(box->text(), "192.0.2.1");
  EXPECT_NE(Control<QListWidget>(window, "广告列表"), nullptr);
  EXPECT_FALSE(Control<QPushButton>(window, "获取外网IP")->isEnabled());  // no address services bound
  // The keystroke edits the box, yet after closing neither the profile nor values carries the
  // edited text.
  QTest::keyClicks(box, "9");
  delete window;
  EXPECT_EQ(Stored(), "192.0.2.1");
  EXPECT_EQ(values.localIp, "192.0.2.1");
}

TEST_F(SettingsWindowTest, SearchStopsAtTheFirstAnswerAndIsSavedOnClose) {
  std::vector<int> asked;  // written on the search's worker, read once it has ended
  // Service 0 answers with an empty string and service 1 with an address, so asked equal to {0, 1}
  // shows the search went in index order and stopped at the first non-empty answer.
  context.lookUpPublicAddress = [&](int service, const StopToken&) {
    asked.push_back(service);
    return service == 1 ? std::string("203.0.113.5") : std::string();
  };
  auto* window = new SettingsWindow(context);
  auto* search = Control<QPushButton>(window, "获取外网IP");
  QTest::mouseClick(search, Qt::LeftButton);
  EXPECT_FALSE(search->isEnabled());  // inactive while the services are asked
  // The button coming back means the worker has ended, so asked can then be read while nothing
  // still writes it.
  ASSERT_TRUE(test::WaitUntil([&] { return search->isEnabled(); }));
  EXPECT_EQ(asked, (std::vector<int>{0, 1}));
  EXPECT_EQ(Control<QLineEdit>(window, "设置_本机IP")->text(), "203.0.113.5");
  EXPECT_EQ(values.localIp, "203.0.113.5");
  delete window;
  EXPECT_EQ(Stored(), "203.0.113.5");
}

TEST_F(SettingsWindowTest, AllServicesFailingLeavesTheBoxEmptyAndTheAddressKept) {
  // Every service answers empty: the box is cleared, but the address already stored is not
  // overwritten on close.
  context.lookUpPublicAddress = [](int, const StopToken&) { return std::string(); };
  auto* window = new SettingsWindow(context);
  auto* search = Control<QPushButton>(window, "获取外网IP");
  QTest::mouseClick(search, Qt::LeftButton);
  ASSERT_TRUE(test::WaitUntil([&] { return search->isEnabled(); }));
  EXPECT_EQ(Control<QLineEdit>(window, "设置_本机IP")->text(), "");
  delete window;
  EXPECT_EQ(Stored(), "192.0.2.1");
}

}  // namespace
}  // namespace qx
