/*
 * Decodes UTF-16LE resource text into UTF-8, joining surrogate pairs and replacing lone
 * surrogates; the in-memory variant serialises its units to little-endian bytes and reuses the
 * same decoder.
 */
#include "common/pe/resource_text.h"

#include "common/pe/pe_resources.h"
#include "common/text/gbk.h"

namespace qx {

std::string Utf16LeToUtf8(std::string_view data, std::size_t at, std::size_t end, std::size_t* after) {
  std::u32string chars;
  const LittleEndianBytes bytes{data};
  std::size_t i = at;
  for (; i + 2 <= end; i += 2) {
    std::uint32_t unit = *bytes.U16(i);
    if (unit == 0) {
      i += 2;
      break;
    }
    if (unit >= 0xD800 && unit < 0xDC00 && i + 4 <= end) {
      const std::uint32_t low = *bytes.U16(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // E.g. 0xD83D, 0xDE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (unit >= 0xD800 && unit < 0xE000) unit = '?';  // a lone surrogate
    chars.push_back(unit);
  }
  if (after) *after = i;
  std::string out;
  for (char32_t c : chars) AppendUtf8(out, c);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  // A zero unit inside text ends the result there.
  return Utf16LeToUtf8(bytes, 0, bytes.size());
}

}  // namespace qx
