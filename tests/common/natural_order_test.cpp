#include "common/text/natural_order.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(NaturalLess, OrdersAsTheWindowsFileManagerDoes) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // -1: a first, 0: equivalent, 1: b first
  } cases[] = {
      {"a2", "a10", -1},
      {"第2区", "第10区", -1},
      {"第10区", "第9区", 1},
      {"ABC", "abc", 0},
      {"a", "B", -1},
      {"Ａ", "ａ", 0},  // full-width letters fold too
      {"a01", "a1", 0},
      {"x0", "x000", 0},
      {"a007", "a10", -1},
      {"a001x", "a1y", -1},
      {"v99999999999999999999", "v123456789012345678901", -1},  // beyond 64 bits
      {"1", "a", -1},
      {"a1", "aa", -1},
      {"9z", "a", -1},
      {"a", "a1", -1},
      {"abc", "abcd", -1},
      {"", "", 0},
      {"", "a", -1},
      {"", "0", -1},
      {"Z", "啊", -1},
      {"啊", "一", -1},  // code page order (pinyin), not code point order (U+554A, U+4E00)
      {"丄", "乤", -1},  // GBK 81 41 and 81 61: a trail byte that looks like a letter is not folded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(NaturalLess(c.a, c.b), c.order < 0);
    EXPECT_EQ(NaturalLess(c.b, c.a), c.order > 0);
  }
}

}  // namespace
}  // namespace qx
