/*
 * Lists the subfolders of a folder, sorted by names compared case-insensitively over Unicode code
 * points. Only ASCII letters are folded, and a byte-wise tie-break gives names that differ only in
 * case a fixed order.
 */
#include "engine/folder_order.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qx {
namespace {

// Code points of UTF-8 text with the ASCII letters upper-cased; a malformed byte stands
// for itself.
std::u32string UpperCodePoints(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte decides the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3,
    // 11110xxx gives 4, and anything else, such as a stray continuation byte, gives 1. For
    // example, 0xE4 >> 4 is 0xE, so its length is 3.
    const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut short by the end of the text falls back to single bytes. Continuation bytes
    // are not checked, only masked below.
    if (length == 1 || i + length > text.size()) {
      out += (b >= 'a' && b <= 'z') ? static_cast<char32_t>(b - 0x20) : static_cast<char32_t>(b);
      ++i;
      continue;
    }
    // 0x7F >> length keeps the payload bits of the lead byte: for length 3 the mask is 0x0F, the
    // low four bits.
    char32_t ch = b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += ch;
    i += length;
  }
  return out;
}

}  // namespace

bool FileSystemOrderLess(const std::string& a, const std::string& b) {
  const std::u32string upperA = UpperCodePoints(a), upperB = UpperCodePoints(b);
  // "a" and "A" are equal once upper-cased, so plain byte order decides and "A" (0x41) comes
  // before "a" (0x61).
  if (upperA != upperB) return upperA < upperB;
  return a < b;
}

std::vector<std::string> SubfolderNames(const std::string& hostFolder) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error opening or advancing the iterator ends the listing quietly, giving an empty or
  // partial list.
  for (std::filesystem::directory_iterator it(hostFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // An entry whose type cannot be read is treated as not a folder and skipped.
    if (it->is_directory(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), FileSystemOrderLess);
  return names;
}

}  // namespace qx
