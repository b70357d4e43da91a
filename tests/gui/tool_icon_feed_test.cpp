// The icons of a tool list read on a worker: a restart or a stop drops what the earlier
// reading handed over, and an item that no longer shows the tool keeps its picture.
#include "tool/ui/tool_icon_feed.h"

#include <QListWidget>

#include "gui_test_support.h"
#include "support/pe_maker.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tool/ui/tool_list.h"

namespace qx {
namespace {

QColor Middle(const QListWidgetItem* item) {
  return item->icon().pixmap(kToolIconSize, kToolIconSize).toImage().pixelColor(kToolIconSize / 2, kToolIconSize / 2);
}

class ToolIconFeedTest : public ::testing::Test {
 protected:
  ToolIconFeedTest() {
    ui.post = posts.Hook();
    feed = new ToolIconFeed(&list, ui);
  }

  void WriteTool(const std::string& name, std::uint32_t argb) {
    tool.Write("扩展功能/" + name, test::MakePeImageWithResources(test::MakeIconResources({{32, argb}})));
  }

  // Waits until the worker has handed its batch over and takes it, unrun.
  std::deque<std::function<void()>> HandedOver() {
    EXPECT_TRUE(test::WaitUntil([this] { return posts.Held() > 0; }));
    return posts.Take();
  }

  test::TempDir tool;
  test::HeldPosts posts;
  test::ScriptedUi ui;
  QListWidget list;
  ToolIconFeed* feed;  // a child of list
};

TEST_F(ToolIconFeedTest, ARestartDropsTheBatchesOfTheEarlierReading) {
  WriteTool("tool.exe", 0xFFFF0000);
  AddToolNames(&list, {"tool.exe"});
  feed->Start(tool.path(), {"tool.exe"}, 0);
  std::deque<std::function<void()>> stale = HandedOver();  // the red icon, not shown yet

  WriteTool("tool.exe", 0xFF00FF00);  // the tool changed: the list is filled again
  list.clear();
  AddToolNames(&list, {"tool.exe"});
  feed->Start(tool.path(), {"tool.exe"}, 0);
  for (auto& closure : HandedOver()) closure();
  EXPECT_FALSE(feed->Loading());
  EXPECT_EQ(Middle(list.item(0)), QColor(Qt::green));
  for (auto& closure : stale) closure();
  EXPECT_EQ(Middle(list.item(0)), QColor(Qt::green)) << "the earlier reading's icon came late and was dropped";
}

TEST_F(ToolIconFeedTest, AStopDropsWhatWasHandedOver) {
  WriteTool("tool.exe", 0xFFFF0000);
  AddToolNames(&list, {"tool.exe"});
  feed->Start(tool.path(), {"tool.exe"}, 0);
  std::deque<std::function<void()>> handed = HandedOver();
  feed->Stop();
  EXPECT_FALSE(feed->Loading());
  for (auto& closure : handed) closure();
  EXPECT_EQ(Middle(list.item(0)).alpha(), 0) << "still the blank picture";
}

// Rows are given by the caller; an item showing another name (the list changed under the
// feed) is left alone, the others get their icons.
TEST_F(ToolIconFeedTest, OnlyItemsStillShowingTheToolGetItsIcon) {
  WriteTool("a.exe", 0xFFFF0000);
  WriteTool("b.exe", 0xFF0000FF);
  list.addItem("首页");
  AddToolNames(&list, {"a.exe", "b.exe"});
  feed->Start(tool.path(), {"a.exe", "b.exe"}, 1);
  std::deque<std::function<void()>> handed = HandedOver();
  list.item(1)->setText("other.exe");
  for (auto& closure : handed) closure();
  EXPECT_TRUE(list.item(0)->icon().isNull());
  EXPECT_EQ(Middle(list.item(1)).alpha(), 0);
  EXPECT_EQ(Middle(list.item(2)), QColor(Qt::blue));
}

}  // namespace
}  // namespace qx
