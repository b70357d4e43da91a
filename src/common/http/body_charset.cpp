#include "common/http/body_charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "common/http/http_headers.h"
#include "common/regex/regex_matcher.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

constexpr std::size_t kCharsetWindow = 1024;

// The bytes converted from charset to UTF-8 by iconv; false when iconv does not know the
// charset. A sequence the charset does not allow becomes "?" and the byte is skipped.
bool ConvertToUtf8(std::string_view bytes, const std::string& charset, std::string& out) {
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  out.reserve(bytes.size() + bytes.size() / 2);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char buffer[16384];
  for (;;) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done =
        inLeft == 0 ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft) : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (done != static_cast<std::size_t>(-1)) {
      if (inLeft == 0) break;
      continue;
    }
    if (errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a sequence cut off at the end: one byte becomes "?".
    out += '?';
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return true;
}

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
    // iconv lets some malformed UTF-8 through (code points past U+10FFFF), so the result is checked.
    if (ConvertToUtf8(body, charset, text)) return IsValidUtf8(text) ? text : SanitizeUtf8(text);
  }
  return GbkToUtf8(body);
}

}  // namespace qx
