#include "common/http/charset_to_utf8.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

struct Case {
  const char* charset;
  std::string_view bytes;
  const char* text;
};

// What both systems' converters agree on: the charsets pages declare, in any letter case,
// and a byte the charset does not allow becoming "?".
const Case kCases[] = {
    {"utf-8", "启动服务完成", "启动服务完成"},
    {"UTF-8",
     "a\xFF"
     "b",
     "a?b"},
    {"windows-1251", "\xCF\xF0\xE8", "При"},
    {"windows-1252", "\x80 caf\xE9", "€ café"},
    {"ISO-8859-1", "\xE9t\xE9", "été"},
    {"Shift_JIS", "\x93\xFA\x96\x7B", "日本"},
    {"Shift_JIS", "\x93\xFA\x82", "日?"},
    {"big5", "\xA4\xA4\xA4\xE5", "中文"},
    {"utf-8", "", ""},
};

TEST(CharsetToUtf8, ConvertsTheDeclaredCharsets) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.charset + std::string(" ") + c.text);
    std::string out = "left over";
    ASSERT_TRUE(CharsetToUtf8(c.bytes, c.charset, out));
    EXPECT_EQ(out, c.text);
  }
}

TEST(CharsetToUtf8, AnUnknownCharsetIsRefused) {
  std::string out;
  EXPECT_FALSE(CharsetToUtf8("abc", "x-no-such-charset", out));
}

}  // namespace
}  // namespace qx
