#pragma once
// Code page 936 (GBK) as Windows reads and writes it. Text in memory is UTF-8; every
// file, INI item and command output outside is GBK, converted here and nowhere else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

// Bytes that are not valid GBK (or, in UTF-8 data, not valid UTF-8) are kept in the text
// as byte escapes: one character U+DC80-U+DCFF per byte 0x80-0xFF, stored as its three
// bytes ED B2 80-ED B3 BF (no well-formed UTF-8 holds these). Encoding turns each escape
// back into its byte, so a text read, changed and written keeps every byte it did not
// change. Windows and command output show an escape as U+FFFD (ShownText).

// GBK bytes to UTF-8; bytes that are not valid GBK become byte escapes.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK; byte escapes become their bytes. Characters GBK cannot hold (and
// malformed UTF-8) become "?" as the Windows conversion does.
std::string Utf8ToGbk(std::string_view utf8);

// True when Utf8ToGbk holds every character of the text (byte escapes included), so
// nothing becomes "?". Names written as GBK are refused when this is false.
bool HoldsInGbk(std::string_view utf8);

// UTF-8 data to text: well-formed sequences as they are, every other byte as an escape.
std::string DecodeUtf8Bytes(std::string_view bytes);
// Text back to UTF-8 data: byte escapes become their bytes.
std::string EncodeUtf8Bytes(std::string_view text);

// The text for a person to read: byte escapes and malformed bytes become U+FFFD, so the
// result is well-formed UTF-8.
std::string ShownText(std::string_view text);

// The byte a byte escape at text[pos] stands for, or -1 when none starts there.
int ByteEscapeAt(std::string_view text, std::size_t pos);

// True when every byte sequence is well-formed UTF-8 (no surrogates, no overlongs).
bool IsValidUtf8(std::string_view text);

// Replaces every malformed UTF-8 sequence with "?".
std::string SanitizeUtf8(std::string_view text);

// Appends the code point's UTF-8 form (U+DC80-U+DCFF give byte escapes).
void AppendUtf8(std::string& out, std::uint32_t ch);

// Number of characters (code points) in UTF-8 text; a malformed byte and a byte escape
// count as one.
std::size_t CharCount(std::string_view utf8);

// Length in bytes of the GBK character that starts at gbk[pos]: 2 for a lead byte
// 0x81-0xFE followed by any byte, else 1.
inline std::size_t GbkCharLength(std::string_view gbk, std::size_t pos) {
  const auto b = static_cast<unsigned char>(gbk[pos]);
  return (b >= 0x81 && b <= 0xFE && pos + 1 < gbk.size()) ? 2 : 1;
}

// Longest prefix of GBK bytes of at most maxBytes that does not split a character.
std::size_t GbkPrefixLength(std::string_view gbk, std::size_t maxBytes);

// Longest prefix of UTF-8 text of at most maxBytes that does not split a character.
std::size_t Utf8PrefixLength(std::string_view utf8, std::size_t maxBytes);

// Letter case folded by character, never by raw byte, the way Windows compares names
// without case: ASCII, full-width Latin, Greek and Cyrillic letters (the cased letters
// code page 936 holds). FoldGbkCase works on GBK bytes and leaves bytes that are not
// letters exactly as they are; FoldUtf8Case does the same on UTF-8 text.
std::string FoldGbkCase(std::string_view gbk);
std::string FoldUtf8Case(std::string_view utf8);
// gbk folded character by character equals folded (already the result of FoldGbkCase).
bool EqualsFoldedGbk(std::string_view gbk, std::string_view folded);
bool EqualsNoCaseUtf8(std::string_view a, std::string_view b);

// Character by character, for comparisons that walk text themselves:
// the code point at utf8[pos] into ch and its length in bytes; 0 when the bytes there are
// malformed.
std::size_t DecodeUtf8Char(std::string_view utf8, std::size_t pos, std::uint32_t& ch);
// A letter's lower-case partner (the letters FoldUtf8Case folds); other characters as they are.
std::uint32_t FoldLetterCase(std::uint32_t ch);
// The character's code in code page 936: the byte itself below 0x80, lead << 8 | trail for
// a two-byte character; -1 when the code page has none.
int GbkCodeOf(std::uint32_t ch);

}  // namespace qx
