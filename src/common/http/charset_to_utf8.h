#pragma once
// Text in a named charset converted to UTF-8 by the system: iconv on Linux
// (charset_to_utf8_iconv.cpp), the code-page functions on Windows
// (charset_to_utf8_codepage.cpp).
#include <string>
#include <string_view>

namespace qx {

// False when the system does not know the charset. A sequence the charset does not allow
// becomes "?" and its first byte is skipped.
bool CharsetToUtf8(std::string_view bytes, const std::string& charset, std::string& out);

}  // namespace qx
