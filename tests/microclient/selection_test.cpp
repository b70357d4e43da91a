// The list's selection model: SelectedRows, CurrentMicroClient and the panel for none,
// one and several selected rows, and the walks over the selection.
#include <gtest/gtest.h>

#include "micro_list_fixture.h"
#include "microclient/micro_registry.h"
#include "microclient/micro_selection.h"
#include "microclient/micro_toolbar.h"

namespace qx {
namespace {

class Selection : public test::MicroList {
 protected:
  void SetUp() override {
    test::MakeMicroClient(drive, "A", "GOM");
    test::MakeMicroClient(drive, "B", "LEG");
    test::MakeMicroClient(drive, "C", "HEG");
    WriteRegistry("D:\\A\r\nD:\\B\r\nD:\\C");
    ASSERT_TRUE(LoadRegistry(page, context, ui));
  }
};

// The program count is set to 7 first. Selecting one row reads that micro-client again and
// overwrites the cell with the freshly read count of 0.
TEST_F(Selection, OneRowShowsItsMicroClient) {
  page.微端列表[1].cells[kProgramCountColumn] = "7";  // refreshed by the read
  SelectionChanged(page, context, ui, {1}, 1);
  EXPECT_EQ(page.SelectedRows, std::vector<int>{1});
  EXPECT_EQ(page.CurrentMicroClient, "D:\\B\\");
  EXPECT_EQ(page.配置.微端目录.text, "D:\\B\\");
  EXPECT_EQ(page.配置.微端类型.text, "LEG");
  EXPECT_EQ(page.微端列表[1].cells[kProgramCountColumn], "0");
}

// The selection {2, 0, 7} with current row 0 drops 7, which is past the three rows, and sorts the
// rest. Two selected rows leave no current micro-client and clear the panel. Afterwards, an empty
// selection with row -1 keeps B, the last micro-client shown.
TEST_F(Selection, SeveralRowsEmptyThePanelAndNoneChangesNothing) {
  SelectionChanged(page, context, ui, {2}, 2);
  SelectionChanged(page, context, ui, {2, 0, 7}, 0);
  EXPECT_EQ(page.SelectedRows, (std::vector<int>{0, 2})) << "ascending, rows outside the list dropped";
  EXPECT_EQ(page.CurrentMicroClient, "");
  EXPECT_EQ(page.配置.微端目录.text, "");
  EXPECT_EQ(page.配置.服务器端口.text, "");

  SelectionChanged(page, context, ui, {1}, 1);
  SelectionChanged(page, context, ui, {}, -1);
  EXPECT_TRUE(page.SelectedRows.empty());
  EXPECT_EQ(page.CurrentMicroClient, "D:\\B\\") << "no row selected keeps the one shown";
  EXPECT_EQ(page.配置.微端类型.text, "LEG");
}

// With rows 0 and 2 selected, C is logged before A, so the walk starts at the last selected row.
// Afterwards the selection is empty and 当前行 is -1.
TEST_F(Selection, StopWalksTheSelectionLastToFirstAndClearsIt) {
  SelectionChanged(page, context, ui, {0, 2}, 2);
  StopSelectedMicroClients(page, context, ui);
  EXPECT_EQ(page.日志框, "停止微端：D:\\C\\\r\n停止微端：D:\\A\\\r\n");
  EXPECT_TRUE(page.SelectedRows.empty());
  EXPECT_EQ(page.当前行, -1);
}

// A button name with no hint, such as 标题, gives an empty string rather than a failure.
TEST(ToolBarHints, EveryButtonWithAHintHasThePartsText) {
  EXPECT_EQ(MicroToolBarHint("刷新"), "刷新微端列表");
  EXPECT_EQ(MicroToolBarHint("自增启动"),
            "适用于GOM微端，自增端口启动一个程序，增加微端解析速度\r\nCtrl或Shift+左键可多选");
  EXPECT_EQ(MicroToolBarHint("搜索"), "根据条件搜索微端，微端管理中快速定位");
  EXPECT_EQ(MicroToolBarHint("标题"), "");
}

}  // namespace
}  // namespace qx
