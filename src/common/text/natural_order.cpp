#include "common/text/natural_order.h"

#include <algorithm>
#include <cstdint>

#include "common/text/gbk.h"

namespace qx {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the run of digits that starts at pos.
std::size_t DigitRunEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// <0, 0, >0 as the value of run a is below, equal to or above that of run b.
int CompareNumbers(std::string_view a, std::string_view b) {
  a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

// The weight of the character at text[pos] and its length in bytes.
std::uint32_t CharacterWeight(std::string_view text, std::size_t pos, std::size_t& length) {
  constexpr std::uint32_t kOutsideCodePage = 0x10000, kMalformed = 0x200000;
  std::uint32_t ch = 0;
  length = DecodeUtf8Char(text, pos, ch);
  if (length == 0) {
    length = 1;
    return kMalformed + static_cast<unsigned char>(text[pos]);
  }
  ch = FoldLetterCase(ch);
  const int code = GbkCodeOf(ch);
  return code >= 0 ? static_cast<std::uint32_t>(code) : kOutsideCodePage + ch;
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool digitA = IsDigit(a[i]), digitB = IsDigit(b[j]);
    if (digitA && digitB) {
      const std::size_t endA = DigitRunEnd(a, i), endB = DigitRunEnd(b, j);
      if (const int order = CompareNumbers(a.substr(i, endA - i), b.substr(j, endB - j)); order != 0) return order < 0;
      i = endA;
      j = endB;
      continue;
    }
    if (digitA != digitB) return digitA;
    std::size_t lengthA = 0, lengthB = 0;
    const std::uint32_t weightA = CharacterWeight(a, i, lengthA), weightB = CharacterWeight(b, j, lengthB);
    if (weightA != weightB) return weightA < weightB;
    i += lengthA;
    j += lengthB;
  }
  return i == a.size() && j < b.size();
}

}  // namespace qx
