#include "common/http/body_charset.h"

#include <algorithm>

#include "common/http/charset_to_utf8.h"
#include "common/http/http_headers.h"
#include "common/regex/regex_matcher.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

constexpr std::size_t kCharsetWindow = 1024;

}  // namespace

std::string DeclaredCharset(std::string_view body) {
  // Bytes outside ASCII become DEL, which is neither a word character nor a line break,
  // so the pattern sees the ASCII it looks for and a split character cannot upset it.
  std::string window(body.substr(0, kCharsetWindow));
  for (char& c : window)
    if (static_cast<unsigned char>(c) >= 0x80) c = 0x7F;
  RegexMatcher matcher;
  if (!matcher.Run(R"(<meta.+?charset=[^\w]?([-\w]+))", window, false, true, false)) return {};
  return matcher.MatchCount() > 0 ? matcher.GroupText(1, 1) : std::string();
}

std::string DecodeHtmlBody(std::string_view body) {
  const std::string charset = DeclaredCharset(body);
  if (!charset.empty() && !EqualsNoCaseAscii(charset, "gbk") && !EqualsNoCaseAscii(charset, "gb2312")) {
    std::string text;
    // A converter may let malformed UTF-8 through (iconv: code points past U+10FFFF), so the
    // result is checked.
    if (CharsetToUtf8(body, charset, text)) return IsValidUtf8(text) ? text : SanitizeUtf8(text);
  }
  return GbkToUtf8(body);
}

}  // namespace qx
