// The micro-client search over the rows of 超列_微端列表.
#include <gtest/gtest.h>

#include "microclient/micro_search.h"

namespace qx {
namespace {

// Fills only the folder, kind and list-port cells and leaves every other cell empty, which is why
// the 服务端口 case "<1" finds all five rows: an empty cell counts as 0.
MicroClientRow Row(std::string folder, std::string kind, std::string listPort) {
  MicroClientRow row;
  row.cells[kFolderColumn] = std::move(folder);
  row.cells[kKindColumn] = std::move(kind);
  row.cells[kListPortColumn] = std::move(listPort);
  return row;
}

// Rows 0 to 4, by index. Row 1 has an empty list port and row 4 holds text there, so a numeric
// search reads both as 0. For example "<7100" finds 0 (7000), 1 and 4 (0), but not 2 (7100 itself)
// or 3 (8000).
const std::vector<MicroClientRow> kRows = {Row("D:\\MIR\\GEE微端\\", "GEE", "7000"), Row("D:\\微端\\A\\", "GOM", ""),
                                           Row("E:\\mir\\b\\", "LEG", "7100"), Row("E:\\c\\", "996", "8000"),
                                           Row("E:\\d\\", "BLUE", "端口")};

// Calls value() on the result, so use it only for searches that must succeed. The cases that
// search nothing call SearchMicroClients directly and check the result as false.
std::vector<int> RowsFound(int type, std::string_view keyword) {
  std::vector<int> rows;
  const auto results = SearchMicroClients(kRows, type, keyword);
  for (const SearchResult& result : results.value()) rows.push_back(result.row);
  return rows;
}

struct Case {
  const char* type;
  const char* keyword;
  std::vector<int> rows;
};

// Each case lists the matching rows in ascending order. For 类型 "g", rows 0, 1 and 2 (GEE, GOM,
// LEG) match regardless of letter case, while 996 and BLUE hold no g.
TEST(MicroSearch, MatchesByTypeAndComparison) {
  for (const Case& c : std::vector<Case>{{"列表端口", "<7100", {0, 1, 4}},  // empty and text cells count as 0
                                         {"列表端口", ">7100", {3}},
                                         {"列表端口", "7100", {2}},  // a bare number asks for equality
                                         {"列表端口", "0", {1, 4}},
                                         {"列表端口", "<abc", {}},  // a keyword that is no number is 0
                                         {"目录", "mir", {0, 2}},   // letter case ignored
                                         {"目录", "微端", {0, 1}},
                                         {"类型", "g", {0, 1, 2}},
                                         {"服务端口", "<1", {0, 1, 2, 3, 4}}}) {
    EXPECT_EQ(RowsFound(SearchTypeOf(c.type), c.keyword), c.rows) << c.type << " " << c.keyword;
  }
}

// For a number type, an empty keyword, the placeholder 搜索, or a sign followed by nothing or by the
// placeholder gives no result object at all. This is kept apart from a search that runs and
// matches no row.
TEST(MicroSearch, ThePlaceholderOrNothingAfterTheSignSearchesNothing) {
  for (const char* keyword : {"", "搜索", "<", ">", "<搜索"})
    EXPECT_FALSE(SearchMicroClients(kRows, SearchTypeOf("列表端口"), keyword)) << keyword;
  EXPECT_FALSE(SearchMicroClients(kRows, SearchTypeOf("目录"), "搜索"));
  // A text type keeps the sign as part of the keyword.
  EXPECT_EQ(RowsFound(SearchTypeOf("目录"), "<"), std::vector<int>{});
}

// ">6999" matches 7000, 7100 and 8000 in rows 0, 2 and 3, and the callback runs once per match, so
// it counts 3. The first result names the row's folder, the matched cell's text and the row index
// 0.
TEST(MicroSearch, ResultsNameTheFolderAndTheMatchedCell) {
  int events = 0;
  const auto results = SearchMicroClients(kRows, SearchTypeOf("列表端口"), ">6999", [&](const SearchResult&) { ++events; });
  ASSERT_TRUE(results);
  EXPECT_EQ(results->front(), (SearchResult{"D:\\MIR\\GEE微端\\", "7000", 0}));
  EXPECT_EQ(events, 3);
}

// SearchTip takes the index that SearchTypeOf returns, and index 0 is 目录. An unknown type name
// maps to -1.
TEST(MicroSearch, TypesAndTips) {
  EXPECT_EQ(kSearchTypes.front().name, "目录");
  EXPECT_EQ(SearchTip(0), "包含搜索内容的目录");
  EXPECT_EQ(SearchTip(SearchTypeOf("微端端口")), "开头可加><大于小于符号 搜索大于小于这个端口的微端端口");
  EXPECT_EQ(SearchTypeOf("未知"), -1);
}

}  // namespace
}  // namespace qx
