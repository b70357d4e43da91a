/*
 * Converts bytes in a named charset to UTF-8 through iconv, 16 KiB of output at a time, turning
 * each byte iconv rejects into "?" and going on after it.
 */
#include <iconv.h>

#include <cerrno>

#include "common/http/charset_to_utf8.h"

namespace qx {

bool CharsetToUtf8(std::string_view bytes, const std::string& charset, std::string& out) {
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
    // Once the input is used up, the call with null input flushes any shift state the converter
    // still holds; after that the loop ends.
    const std::size_t done =
        inLeft == 0 ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft) : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (done != static_cast<std::size_t>(-1)) {
      if (inLeft == 0) break;
      continue;
    }
    // E2BIG only means the buffer filled; its output is already appended, so the loop runs again
    // with an empty buffer.
    if (errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a sequence cut off at the end: one byte becomes "?".
    out += '?';
    ++in;
    --inLeft;
    // Resets the shift state so the byte after the skipped one starts afresh.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return true;
}

}  // namespace qx
