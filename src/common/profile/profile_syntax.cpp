/*
 * Line parsing and the encoding switch shared by the locator and the document. ProfileEncoding::Of
 * picks UTF-8 only when the file starts with a BOM, and each member then dispatches on that one
 * flag to the UTF-8 or GBK helpers. ParseLine walks by character through CharLength, so a GBK
 * trail byte is never taken for "]" or "=". ItemValue and LookupName trim text to the forms that
 * reads and writes compare.
 */
#include "common/profile/profile_syntax.h"

#include "common/text/gbk.h"

namespace qx::profile {
namespace {

constexpr std::size_t kMaxValueBytes = 10239;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// LF is not in the set: these helpers only see lines that have had their LF removed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

ProfileEncoding ProfileEncoding::Of(std::string_view fileBytes) {
  ProfileEncoding encoding;
  encoding.utf8_ = fileBytes.starts_with(kUtf8Bom);
  return encoding;
}

std::string ProfileEncoding::Encode(std::string_view utf8Text) const {
  return utf8_ ? EncodeUtf8Bytes(utf8Text) : Utf8ToGbk(utf8Text);
}

std::string ProfileEncoding::Decode(std::string_view fileBytes) const {
  return utf8_ ? DecodeUtf8Bytes(fileBytes) : GbkToUtf8(fileBytes);
}

std::string ProfileEncoding::Fold(std::string_view fileBytes) const {
  return utf8_ ? FoldUtf8Case(fileBytes) : FoldGbkCase(fileBytes);
}

bool ProfileEncoding::EqualsFolded(std::string_view fileBytes, std::string_view folded) const {
  return utf8_ ? FoldUtf8Case(fileBytes) == folded : EqualsFoldedGbk(fileBytes, folded);
}

// UTF-8 never holds an ASCII byte inside a character, so it is scanned byte by byte;
// a GBK second byte may be "]" or a letter, so GBK is scanned by character.
std::size_t ProfileEncoding::CharLength(std::string_view fileBytes, std::size_t pos) const {
  return utf8_ ? 1 : GbkCharLength(fileBytes, pos);
}

std::size_t ProfileEncoding::PrefixLength(std::string_view fileBytes, std::size_t maxBytes) const {
  return utf8_ ? Utf8PrefixLength(fileBytes, maxBytes) : GbkPrefixLength(fileBytes, maxBytes);
}

ParsedLine ParseLine(std::string_view text, const ProfileEncoding& encoding) {
  ParsedLine line;
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  // A blank line or one starting with ";" stays kOther with an empty name.
  if (start == text.size() || text[start] == ';') return line;
  if (text[start] == '[') {
    // For example "[a]b]" gives the name "a]b"; "[abc" with no "]" takes the rest of the line as
    // its name.
    std::size_t end = std::string_view::npos;  // the name runs to the last "]"
    for (std::size_t i = start + 1; i < text.size(); i += encoding.CharLength(text, i))
      if (text[i] == ']') end = i;
    line.kind = LineKind::kSection;
    line.name = Trim(text.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1));
    return line;
  }
  // The scan stops at the first "=", so "k=a=b" has the key "k" and the value "a=b".
  for (std::size_t i = start; i < text.size(); i += encoding.CharLength(text, i)) {
    if (text[i] == '=') {
      line.kind = LineKind::kItem;
      line.name = Trim(text.substr(start, i - start));
      line.valueStart = i + 1;
      return line;
    }
  }
  return line;
}

std::string_view ItemValue(std::string_view text, const ParsedLine& line, const ProfileEncoding& encoding) {
  std::string_view value = Trim(text.substr(line.valueStart));
  // Only a matching pair is removed: "'x\"" keeps both quotes, and a lone quote (size 1) is kept.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value.remove_prefix(1);
    value.remove_suffix(1);
  }
  // The cut falls at the last whole character within kMaxValueBytes bytes.
  return value.substr(0, encoding.PrefixLength(value, kMaxValueBytes));
}

std::string_view LookupName(std::string_view name) {
  // Leading bytes 0x01-0x20 cover blanks and all other control characters; the trailing trim uses
  // only IsBlank, so a trailing LF stays.
  while (!name.empty() && static_cast<unsigned char>(name.front()) >= 0x01 &&
         static_cast<unsigned char>(name.front()) <= 0x20)
    name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  return name;
}

std::string_view NewlineOf(std::string_view bytes) {
  const std::size_t newline = bytes.find('\n');
  // Only the first LF decides: "a\nb\r\n" gives "\n", and text with no LF at all gives CR LF.
  if (newline != std::string_view::npos && (newline == 0 || bytes[newline - 1] != '\r')) return "\n";
  return "\r\n";
}

}  // namespace qx::profile
