#pragma once
// The text of a page body: the charset a page declares in a meta tag near its start, and
// the body decoded by it (GBK when it declares none, or gbk / gb2312).
#include <string>
#include <string_view>

namespace qx {

// The charset named by the first match of <meta.+?charset=[^\w]?([-\w]+) (any letter
// case) in the first 1,024 bytes of the body; empty text when there is none.
std::string DeclaredCharset(std::string_view body);

// The body as UTF-8 text: converted from its declared charset when that is neither gbk
// nor gb2312 and the system knows it; otherwise read as GBK. Bytes the charset does not
// allow become "?".
std::string DecodeHtmlBody(std::string_view body);

}  // namespace qx
