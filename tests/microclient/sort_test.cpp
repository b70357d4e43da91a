// The 排序 menu: the orders of folder, kind, client folder and list port, and the file
// rewritten and the list rebuilt from it.
#include <gtest/gtest.h>

#include "micro_list_fixture.h"
#include "microclient/micro_registry.h"
#include "microclient/micro_sort.h"

namespace qx {
namespace {

// Rows of (folder, kind, client folder, list port).
std::vector<MicroClientRow> Rows(std::initializer_list<std::array<const char*, 4>> cells) {
  // Fills only the four cells the sorts read. The structured binding takes each array's elements
  // in the order folder, kind, client folder, list port.
  std::vector<MicroClientRow> rows;
  for (const auto& [folder, kind, client, port] : cells) {
    MicroClientRow& row = rows.emplace_back();
    row.cells[kFolderColumn] = folder;
    row.cells[kKindColumn] = kind;
    row.cells[kClientColumn] = client;
    row.cells[kListPortColumn] = port;
  }
  return rows;
}

// name becomes the test name through the instantiation's name generator, so gtest requires it to
// hold only letters, digits and underscores.
struct SortCase {
  const char* name;
  MicroSort sort;
  std::vector<MicroClientRow> rows;
  std::vector<std::string> folders;
};

class SortOrder : public testing::TestWithParam<SortCase> {};

// SortedFolders gives only the folder column of the rows in their new order, and that is all each
// case compares.
TEST_P(SortOrder, FoldersComeInTheSortedOrder) {
  EXPECT_EQ(SortedFolders(GetParam().rows, GetParam().sort), GetParam().folders);
}

// Worked cases. By kind, byte order puts 996 < BLUE < GEE < GOM < HEG < LEG < 未知, and the two GOM
// rows tie and fall back to folder order, so d1 comes before d2. By client folder, D:\16周年 is a
// prefix of D:\16周年2 and still comes after it. By folder, case counts: Z (0x5A) < z (0x7A), and 啊
// comes last because its first byte is above every ASCII byte. By port, empty and 错误 both count 0
// and tie with "0" in their original order, and 10000 sorts after 900 numerically, though it would
// come first as text.
INSTANTIATE_TEST_SUITE_P(
    Sorts, SortOrder,
    testing::Values(SortCase{"KindsInByteOrderThenFolder",
                             MicroSort::kKind,
                             Rows({{"D:\\g\\", "未知", "", ""},
                                   {"D:\\f\\", "LEG", "", ""},
                                   {"D:\\e\\", "HEG", "", ""},
                                   {"D:\\d2\\", "GOM", "", ""},
                                   {"D:\\d1\\", "GOM", "", ""},
                                   {"D:\\c\\", "GEE", "", ""},
                                   {"D:\\b\\", "BLUE", "", ""},
                                   {"D:\\a\\", "996", "", ""}}),
                             {"D:\\a\\", "D:\\b\\", "D:\\c\\", "D:\\d1\\", "D:\\d2\\", "D:\\e\\", "D:\\f\\",
                              "D:\\g\\"}},
                    SortCase{"ClientFolderThatPrefixesAnotherSortsAfterIt",
                             MicroSort::kClient,
                             Rows({{"D:\\a\\", "GOM", "D:\\16周年", ""}, {"D:\\b\\", "GOM", "D:\\16周年2", ""}}),
                             {"D:\\b\\", "D:\\a\\"}},
                    SortCase{"FoldersByGbkBytes",
                             MicroSort::kFolder,
                             Rows({{"D:\\啊\\", "", "", ""}, {"D:\\z\\", "", "", ""}, {"D:\\Z\\", "", "", ""}}),
                             {"D:\\Z\\", "D:\\z\\", "D:\\啊\\"}},
                    SortCase{"PortsDescendingEmptyCountsZero",
                             MicroSort::kListPortDown,
                             Rows({{"D:\\a\\", "", "", "8000"}, {"D:\\b\\", "", "", ""}, {"D:\\c\\", "", "", "9000"}}),
                             {"D:\\c\\", "D:\\a\\", "D:\\b\\"}},
                    SortCase{"PortsAscendingNumericallyTiesKeepTheirOrder",
                             MicroSort::kListPortUp,
                             Rows({{"D:\\a\\", "", "", "900"},
                                   {"D:\\b\\", "", "", "错误"},
                                   {"D:\\c\\", "", "", "10000"},
                                   {"D:\\d\\", "", "", "900"},
                                   {"D:\\e\\", "", "", "0"}}),
                             {"D:\\b\\", "D:\\e\\", "D:\\a\\", "D:\\d\\", "D:\\c\\"}},
                    SortCase{"EqualKeysKeepTheirOrder",
                             MicroSort::kFolder,
                             Rows({{"D:\\a\\", "GOM", "", "2"}, {"D:\\a\\", "GEE", "", "1"}}),
                             {"D:\\a\\", "D:\\a\\"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Accepts both full menu texts such as 列表端口：降序 and short names such as 端口升序. The bare menu title
// 排序 names no order and gives nullopt.
TEST(SortNames, MenuItemsAndShortNames) {
  EXPECT_EQ(MicroSortNamed("类型排序"), MicroSort::kKind);
  EXPECT_EQ(MicroSortNamed("列表端口：降序"), MicroSort::kListPortDown);
  EXPECT_EQ(MicroSortNamed("端口升序"), MicroSort::kListPortUp);
  EXPECT_EQ(MicroSortNamed("客户端"), MicroSort::kClient);
  EXPECT_EQ(MicroSortNamed("排序"), std::nullopt);
}

using SortFile = test::MicroList;

// D:\gone has no folder on the drive, so the load leaves it out of the list. The sort writes the
// registry from the list alone: gone is dropped and each folder gains a trailing backslash. The
// list is then rebuilt from that file, so row 0 is A with its kind 996 read again.
TEST_F(SortFile, SortWritesTheFileThenRebuildsTheList) {
  test::MakeMicroClient(drive, "Z", "GOM");
  test::MakeMicroClient(drive, "A", "996");
  WriteRegistry("D:\\Z\r\nD:\\gone\r\nD:\\A");
  ASSERT_TRUE(LoadRegistry(page, context, ui));
  EXPECT_TRUE(SortMicroClients(page, context, ui, MicroSort::kFolder));
  EXPECT_EQ(Registry(), "D:\\A\\\r\nD:\\Z\\");
  ASSERT_EQ(page.微端列表.size(), 2u);
  EXPECT_EQ(Folder(0), "D:\\A\\");
  EXPECT_EQ(page.微端列表[0].cells[kKindColumn], "996");
}

// Every registered folder is missing, so the list is empty. The sort still returns true, and the
// file keeps its single unslashed line untouched.
TEST_F(SortFile, EmptyListLeavesTheFileAlone) {
  WriteRegistry("D:\\gone");
  ASSERT_TRUE(LoadRegistry(page, context, ui));
  EXPECT_TRUE(SortMicroClients(page, context, ui, MicroSort::kKind));
  EXPECT_EQ(Registry(), "D:\\gone");
}

}  // namespace
}  // namespace qx
