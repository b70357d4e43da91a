#include <windows.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "common/http/charset_to_utf8.h"

namespace qx {
namespace {

// The charsets pages declare, by the names and aliases iconv knows them by, with their
// Windows code page.
constexpr std::pair<std::string_view, UINT> kCodePages[] = {
    {"utf-8", CP_UTF8},     {"utf8", CP_UTF8},      {"us-ascii", 20127},    {"ascii", 20127},
    {"gb18030", 54936},     {"hz-gb-2312", 52936},  {"cp936", 936},         {"big5", 950},
    {"big5-hkscs", 950},    {"cp950", 950},         {"shift_jis", 932},     {"shift-jis", 932},
    {"sjis", 932},          {"cp932", 932},         {"windows-31j", 932},   {"euc-jp", 20932},
    {"iso-2022-jp", 50220}, {"euc-kr", 949},        {"cp949", 949},         {"ks_c_5601-1987", 949},
    {"koi8-r", 20866},      {"koi8-u", 21866},      {"latin1", 28591},      {"iso-8859-1", 28591},
    {"iso-8859-2", 28592},  {"iso-8859-3", 28593},  {"iso-8859-4", 28594},  {"iso-8859-5", 28595},
    {"iso-8859-6", 28596},  {"iso-8859-7", 28597},  {"iso-8859-8", 28598},  {"iso-8859-9", 28599},
    {"iso-8859-13", 28603}, {"iso-8859-15", 28605}, {"windows-874", 874},   {"windows-1250", 1250},
    {"windows-1251", 1251}, {"windows-1252", 1252}, {"windows-1253", 1253}, {"windows-1254", 1254},
    {"windows-1255", 1255}, {"windows-1256", 1256}, {"windows-1257", 1257}, {"windows-1258", 1258},
    {"cp1250", 1250},       {"cp1251", 1251},       {"cp1252", 1252},       {"tis-620", 874},
};

UINT CodePageOf(const std::string& charset) {
  std::string name = charset;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [known, codePage] : kCodePages)
    if (name == known) return codePage;
  return 0;
}

// These code pages take no flags; the others are asked to refuse what they do not allow.
DWORD StrictFlags(UINT codePage) { return codePage == 50220 || codePage == 52936 ? 0 : MB_ERR_INVALID_CHARS; }

// Appends the UTF-16 text as UTF-8.
void AppendWide(const wchar_t* wide, int length, std::string& out) {
  if (length <= 0) return;
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(size));
  WideCharToMultiByte(CP_UTF8, 0, wide, length, out.data() + start, size, nullptr, nullptr);
}

// Converts bytes as a whole; false when a sequence is not allowed (or the text is empty).
bool ConvertWhole(UINT codePage, const char* bytes, int size, std::string& out) {
  const DWORD flags = StrictFlags(codePage);
  const int length = MultiByteToWideChar(codePage, flags, bytes, size, nullptr, 0);
  if (length <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, bytes, size, wide.data(), length);
  AppendWide(wide.data(), length, out);
  return true;
}

}  // namespace

bool CharsetToUtf8(std::string_view bytes, const std::string& charset, std::string& out) {
  const UINT codePage = CodePageOf(charset);
  if (codePage == 0 || !IsValidCodePage(codePage)) return false;
  out.clear();
  out.reserve(bytes.size() + bytes.size() / 2);
  if (bytes.empty()) return true;
  if (bytes.size() > 0x7FFFFFFF) return false;
  if (ConvertWhole(codePage, bytes.data(), static_cast<int>(bytes.size()), out)) return true;
  // Character by character: the shortest run of at most four bytes that converts is one
  // character; where none does, the byte becomes "?".
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t length = 1;
    while (length <= 4 && pos + length <= bytes.size() &&
           !ConvertWhole(codePage, bytes.data() + pos, static_cast<int>(length), out))
      ++length;
    if (length > 4 || pos + length > bytes.size()) {
      out += '?';
      ++pos;
    } else {
      pos += length;
    }
  }
  return true;
}

}  // namespace qx
