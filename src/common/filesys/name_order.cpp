#include "common/filesys/name_order.h"

#include <cstdint>

#include "common/text/gbk.h"

namespace qx {
namespace {

// The upper-case partner of a lower-case letter that FoldLetterCase produces.
std::uint32_t UpperLetter(std::uint32_t ch) {
  if ((ch >= 'a' && ch <= 'z') || (ch >= 0xFF41 && ch <= 0xFF5A)) return ch - 0x20;  // ASCII, full-width
  if (ch >= 0x03B1 && ch <= 0x03C9 && ch != 0x03C2) return ch - 0x20;                // Greek
  if (ch >= 0x0430 && ch <= 0x044F) return ch - 0x20;                                // Cyrillic
  if (ch == 0x0451) return 0x0401;                                                   // ё
  return ch;
}

}  // namespace

// Code points with letters up-cased; a malformed byte sorts after every character.
std::u32string FileSystemOrderKey(const std::string& name) {
  std::u32string key;
  key.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    std::uint32_t ch = 0;
    const std::size_t length = DecodeUtf8Char(name, i, ch);
    if (length == 0) {
      key += static_cast<char32_t>(0x110000 + static_cast<unsigned char>(name[i++]));
      continue;
    }
    key += static_cast<char32_t>(UpperLetter(ch));
    i += length;
  }
  return key;
}

bool FileSystemNameLess(const std::string& a, const std::string& b) {
  const std::u32string keyA = FileSystemOrderKey(a), keyB = FileSystemOrderKey(b);
  return keyA != keyB ? keyA < keyB : a < b;
}

}  // namespace qx
