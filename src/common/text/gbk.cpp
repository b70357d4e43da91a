/*
 * Converts between GBK (code page 936) bytes and UTF-8, using tables built once from the system's
 * GBK reader plus private-use characters for codes the reader leaves unmapped. A byte that decodes
 * to no character survives a round trip: GbkToUtf8 and DecodeUtf8Bytes carry it as the character
 * U+DC00 + byte, which ByteEscapeAt recognises and Utf8ToGbk and EncodeUtf8Bytes turn back into
 * that byte. The other helpers check, count, cut and case-fold text, treating an escape as one
 * three-byte character and a malformed byte as one character. Text made only of ASCII skips the
 * tables.
 */
#include "common/text/gbk.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/text/gbk_system_reader.h"

namespace qx {
namespace {

constexpr unsigned kLeadFirst = 0x81, kLeadLast = 0xFE, kTrailFirst = 0x40, kTrailLast = 0xFE;
constexpr unsigned kTrailCount = kTrailLast - kTrailFirst + 1;
constexpr std::size_t kPairCount = (kLeadLast - kLeadFirst + 1) * kTrailCount;
// A byte that is not valid text is kept as the character U+DC00 + byte (three bytes long).
constexpr std::uint32_t kEscapeBase = 0xDC00;
// The escape for byte 0x81 is U+DC81, encoded as ED B2 81.
constexpr std::size_t kEscapeLength = 3;
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// These are the three areas the constructor fills first, so the later pass over unmapped codes
// skips them.
bool InUserDefinedArea(unsigned code) {
  const unsigned lead = code >> 8, trail = code & 0xFF;
  return (lead >= 0xAA && lead <= 0xAF && trail >= 0xA1) || (lead >= 0xF8 && trail >= 0xA1) ||
         (lead >= 0xA1 && lead <= 0xA7 && trail <= 0xA0);
}

// Both directions of code page 936, built once from the system's GBK reading. glibc leaves
// 2,149 codes unmapped that Windows maps to the private-use area: the three user-defined
// areas in the order AAA1-AFFE, F8A1-FEFE, A140-A7A0 from U+E000 on, then every other
// unmapped code in code order from U+E766 on, ending with FEA0 at U+E864.
struct CodePage936 {
  std::array<std::uint16_t, kPairCount> toUnicode{};  // 0: not a character
  std::array<std::uint16_t, 0x10000> fromUnicode{};   // 0: not in the code page

  CodePage936() {
    SystemGbkReader reader;
    std::vector<unsigned> unmapped;
    for (unsigned lead = kLeadFirst; lead <= kLeadLast; ++lead) {
      for (unsigned trail = kTrailFirst; trail <= kTrailLast; ++trail) {
        if (trail == 0x7F) continue;
        const unsigned code = lead << 8 | trail;
        const std::uint32_t ch = reader.Read(lead, trail);
        // Codes the reader cannot map, or maps above U+FFFF, are collected and given private-use
        // characters below.
        if (ch == 0 || ch > 0xFFFF) {
          unmapped.push_back(code);
          continue;
        }
        Assign(code, static_cast<std::uint16_t>(ch));
      }
    }

    // The three areas hold 564, 658 and 672 codes, 1,894 in all, filling U+E000 to U+E765, so the
    // scattered codes start right after at U+E766.
    std::uint16_t userDefined = 0xE000;
    for (unsigned lead = 0xAA; lead <= 0xAF; ++lead)
      for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) Assign(lead << 8 | trail, userDefined++);
    for (unsigned lead = 0xF8; lead <= 0xFE; ++lead)
      for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) Assign(lead << 8 | trail, userDefined++);
    for (unsigned lead = 0xA1; lead <= 0xA7; ++lead)
      for (unsigned trail = 0x40; trail <= 0xA0; ++trail)
        if (trail != 0x7F) Assign(lead << 8 | trail, userDefined++);
    std::uint16_t scattered = 0xE766;
    for (unsigned code : unmapped)
      if (!InUserDefinedArea(code)) Assign(code, scattered++);
  }

  void Assign(unsigned code, std::uint16_t ch) {
    // 191 trail slots per lead; code B0A1 lands at (0xB0 - 0x81) * 191 + (0xA1 - 0x40) = 47 * 191
    // + 97 = 9074. Slots for trail 0x7F are never assigned and stay 0.
    toUnicode[((code >> 8) - kLeadFirst) * kTrailCount + ((code & 0xFF) - kTrailFirst)] = ch;
    // The first code given a character keeps it in the reverse table, so system mappings win over
    // the private-use passes that follow.
    if (fromUnicode[ch] == 0) fromUnicode[ch] = static_cast<std::uint16_t>(code);
  }

  std::uint16_t Decode(unsigned lead, unsigned trail) const {
    if (trail < kTrailFirst || trail > kTrailLast) return 0;
    return toUnicode[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)];
  }
};

const CodePage936& Table() {
  // Built on the first call and kept on the heap, about 175 KiB for both tables; C++ runs this
  // initialisation once even when first calls come from several threads.
  static const auto table = std::make_unique<CodePage936>();
  return *table;
}

// Decodes one UTF-8 sequence at text[pos]; returns its length, 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, std::uint32_t& ch) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) {
    ch = b0;
    return 1;
  }
  std::size_t len;
  std::uint32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, ch = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, ch = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, ch = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (pos + len > text.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if ((b & 0xC0) != 0x80) return 0;
    ch = ch << 6 | (b & 0x3F);
  }
  // Overlong forms and surrogates are rejected, so an escape sequence returns 0 here; callers that
  // keep escapes test ByteEscapeAt first.
  if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
  return len;
}

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Lower-case partner of an upper-case letter code point, or the code point itself.
std::uint32_t LowerLetter(std::uint32_t ch) {
  if (ch >= 'A' && ch <= 'Z') return ch + 0x20;
  if (ch >= 0xFF21 && ch <= 0xFF3A) return ch + 0x20;                  // full-width Latin
  if (ch >= 0x0391 && ch <= 0x03A9 && ch != 0x03A2) return ch + 0x20;  // Greek
  if (ch >= 0x0410 && ch <= 0x042F) return ch + 0x20;                  // Cyrillic
  if (ch == 0x0401) return 0x0451;                                     // Ё
  return ch;
}

}  // namespace

void AppendUtf8(std::string& out, std::uint32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | ch >> 6);
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | ch >> 12);
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | ch >> 18);
    out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string GbkToUtf8(std::string_view gbk) {
  // ASCII is the same in both encodings, so it is returned as is without building the tables.
  if (IsAscii(gbk)) return std::string(gbk);
  const CodePage936& table = Table();
  std::string out;
  out.reserve(gbk.size() + gbk.size() / 2);
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    const auto b = static_cast<unsigned char>(gbk[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if (b == 0x80) {
      AppendUtf8(out, 0x20AC);
    } else if (b == 0xFF || i + 1 >= gbk.size()) {
      AppendUtf8(out, kEscapeBase | b);
    } else if (std::uint16_t ch = table.Decode(b, static_cast<unsigned char>(gbk[i + 1]))) {
      AppendUtf8(out, ch);
      ++i;
    } else {
      AppendUtf8(out, kEscapeBase | b);  // the next byte is read on its own
    }
  }
  return out;
}

std::string Utf8ToGbk(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  const CodePage936& table = Table();
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // Escapes go back to their raw byte, so GbkToUtf8 followed by Utf8ToGbk gives back the
    // original bytes.
    if (const int escaped = ByteEscapeAt(utf8, i); escaped >= 0) {
      out += static_cast<char>(escaped);
      i += kEscapeLength;
      continue;
    }
    std::uint32_t ch = 0;
    const std::size_t len = DecodeUtf8(utf8, i, ch);
    if (len == 0) {
      out += '?';
      ++i;
      continue;
    }
    i += len;
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch == 0x20AC) {
      out += static_cast<char>(0x80);
    } else if (std::uint16_t code = ch <= 0xFFFF ? table.fromUnicode[ch] : 0) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      out += '?';
    }
  }
  return out;
}

// Empty text holds; an escape fits because Utf8ToGbk turns it back into its byte.
bool HoldsInGbk(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    if (ByteEscapeAt(utf8, i) >= 0) {
      i += kEscapeLength;
      continue;
    }
    std::uint32_t ch = 0;
    const std::size_t len = DecodeUtf8(utf8, i, ch);
    if (len == 0 || GbkCodeOf(ch) < 0) return false;
    i += len;
  }
  return true;
}

std::string DecodeUtf8Bytes(std::string_view bytes) {
  // Valid text is returned unchanged; otherwise each malformed byte becomes an escape, so "a\xFFb"
  // becomes a, ED B3 BF, b.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (std::size_t i = 0; i < bytes.size();) {
    std::uint32_t ch;
    const std::size_t len = DecodeUtf8(bytes, i, ch);
    if (len == 0) {
      AppendUtf8(out, kEscapeBase | static_cast<unsigned char>(bytes[i++]));
    } else {
      out.append(bytes.substr(i, len));
      i += len;
    }
  }
  return out;
}

// Reverses DecodeUtf8Bytes: escapes become their byte and every other byte is copied unchanged.
std::string EncodeUtf8Bytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const int escaped = ByteEscapeAt(text, i); escaped >= 0) {
      out += static_cast<char>(escaped);
      i += kEscapeLength;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// For display only: escapes and malformed bytes each become one replacement character, so the
// result is valid UTF-8.
std::string ShownText(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t ch;
    const bool escape = ByteEscapeAt(text, i) >= 0;
    const std::size_t len = escape ? 0 : DecodeUtf8(text, i, ch);
    if (len == 0) {
      out += kReplacementCharacter;
      i += escape ? kEscapeLength : 1;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  return out;
}

int ByteEscapeAt(std::string_view text, std::size_t pos) {
  if (pos + kEscapeLength > text.size()) return -1;
  const auto b0 = static_cast<unsigned char>(text[pos]), b1 = static_cast<unsigned char>(text[pos + 1]),
             b2 = static_cast<unsigned char>(text[pos + 2]);
  // Only ED B2 xx and ED B3 xx are accepted, the forms of U+DC80 to U+DCFF; ED B3 BF gives ((0x33
  // << 6) | 0x3F) & 0xFF = 0xFF.
  if (b0 != 0xED || (b1 != 0xB2 && b1 != 0xB3) || (b2 & 0xC0) != 0x80) return -1;
  return static_cast<int>(((b1 & 0x3F) << 6 | (b2 & 0x3F)) & 0xFF);
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t ch;
    const std::size_t len = DecodeUtf8(text, i, ch);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string SanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t ch;
    const std::size_t len = DecodeUtf8(text, i, ch);
    if (len == 0) {
      out += '?';
      ++i;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  return out;
}

std::size_t CharCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) {
    std::uint32_t ch;
    // An escape or a malformed byte counts as one character.
    const std::size_t len = ByteEscapeAt(utf8, i) >= 0 ? kEscapeLength : DecodeUtf8(utf8, i, ch);
    i += len == 0 ? 1 : len;
  }
  return count;
}

// Longest prefix of whole characters, as GbkCharLength measures them, that fits in maxBytes.
std::size_t GbkPrefixLength(std::string_view gbk, std::size_t maxBytes) {
  std::size_t pos = 0;
  while (pos < gbk.size()) {
    const std::size_t len = GbkCharLength(gbk, pos);
    if (pos + len > maxBytes) break;
    pos += len;
  }
  return pos;
}

std::size_t Utf8PrefixLength(std::string_view utf8, std::size_t maxBytes) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::uint32_t ch;
    // With "a" followed by a three-byte character and maxBytes 3, the result is 1, since 1 + 3
    // would exceed the limit.
    std::size_t len = ByteEscapeAt(utf8, pos) >= 0 ? kEscapeLength : DecodeUtf8(utf8, pos, ch);
    if (len == 0) len = 1;
    if (pos + len > maxBytes) break;
    pos += len;
  }
  return pos;
}

namespace {

// Folds the character at gbk[pos] into folded[pos..]; returns its length.
std::size_t FoldGbkChar(std::string_view gbk, std::size_t pos, char* folded) {
  const auto b = static_cast<unsigned char>(gbk[pos]);
  if (GbkCharLength(gbk, pos) == 1) {
    folded[0] = static_cast<char>(b >= 'A' && b <= 'Z' ? b + 0x20 : b);
    return 1;
  }
  // Full-width Latin A3C1-A3DA and Greek A6A1-A6B8 have their lower-case partners 0x20
  // further on in the same row, Cyrillic A7A1-A7C1 0x30 further on.
  const auto trail = static_cast<unsigned char>(gbk[pos + 1]);
  folded[0] = static_cast<char>(b);
  folded[1] = static_cast<char>(trail);
  if ((b == 0xA3 && trail >= 0xC1 && trail <= 0xDA) || (b == 0xA6 && trail >= 0xA1 && trail <= 0xB8))
    folded[1] = static_cast<char>(trail + 0x20);
  else if (b == 0xA7 && trail >= 0xA1 && trail <= 0xC1)
    folded[1] = static_cast<char>(trail + 0x30);
  return 2;
}

}  // namespace

std::string FoldGbkCase(std::string_view gbk) {
  std::string out(gbk.size(), '\0');
  // Each character folds to the same number of bytes, so the output is written in place into a
  // buffer the size of the input.
  for (std::size_t i = 0; i < gbk.size();) i += FoldGbkChar(gbk, i, &out[i]);
  return out;
}

// The second argument must already be folded; each character of gbk is folded into a two-byte
// buffer, so nothing is allocated.
bool EqualsFoldedGbk(std::string_view gbk, std::string_view folded) {
  if (gbk.size() != folded.size()) return false;
  char buffer[2];
  for (std::size_t i = 0; i < gbk.size();) {
    const std::size_t len = FoldGbkChar(gbk, i, buffer);
    if (buffer[0] != folded[i] || (len == 2 && buffer[1] != folded[i + 1])) return false;
    i += len;
  }
  return true;
}

std::string FoldUtf8Case(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t ch;
    const std::size_t len = DecodeUtf8(utf8, i, ch);
    // Malformed bytes, escape sequences among them, are copied unchanged.
    if (len == 0) {
      out += utf8[i++];
      continue;
    }
    AppendUtf8(out, LowerLetter(ch));
    i += len;
  }
  return out;
}

bool EqualsNoCaseUtf8(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (LowerLetter(static_cast<unsigned char>(a[i])) != LowerLetter(static_cast<unsigned char>(b[i]))) return false;
    return true;
  }
  return FoldUtf8Case(a) == FoldUtf8Case(b);
}

std::size_t DecodeUtf8Char(std::string_view utf8, std::size_t pos, std::uint32_t& ch) {
  // Returns 0 both past the end and for a malformed sequence.
  return pos < utf8.size() ? DecodeUtf8(utf8, pos, ch) : 0;
}

std::uint32_t FoldLetterCase(std::uint32_t ch) { return LowerLetter(ch); }

int GbkCodeOf(std::uint32_t ch) {
  // The result is the byte itself for ASCII, 0x80 for U+20AC, else the two-byte code, with -1 for
  // a character outside the code page.
  if (ch < 0x80) return static_cast<int>(ch);
  if (ch == 0x20AC) return 0x80;
  const std::uint16_t code = ch <= 0xFFFF ? Table().fromUnicode[ch] : 0;
  return code ? code : -1;
}

}  // namespace qx
