#include "common/profile/profile_syntax.h"

#include "common/text/gbk.h"

namespace qx::profile {
namespace {

constexpr std::size_t kMaxValueBytes = 10239;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

ParsedLine ParseLine(std::string_view text) {
  ParsedLine line;
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  if (start == text.size() || text[start] == ';') return line;
  if (text[start] == '[') {
    // The name runs to the last "]". A GBK second byte may be 0x5D, so "]" is searched
    // character by character, never byte by byte.
    std::size_t end = std::string_view::npos;
    for (std::size_t i = start + 1; i < text.size(); i += GbkCharLength(text, i))
      if (text[i] == ']') end = i;
    line.kind = LineKind::kSection;
    line.name = Trim(text.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1));
    return line;
  }
  for (std::size_t i = start; i < text.size(); i += GbkCharLength(text, i)) {
    if (text[i] == '=') {
      line.kind = LineKind::kItem;
      line.name = Trim(text.substr(start, i - start));
      line.valueStart = i + 1;
      return line;
    }
  }
  return line;
}

std::string_view ItemValue(std::string_view text, const ParsedLine& line) {
  std::string_view value = Trim(text.substr(line.valueStart));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value.remove_prefix(1);
    value.remove_suffix(1);
  }
  return value.substr(0, GbkPrefixLength(value, kMaxValueBytes));
}

std::string_view LookupName(std::string_view name) {
  while (!name.empty() && static_cast<unsigned char>(name.front()) >= 0x01 &&
         static_cast<unsigned char>(name.front()) <= 0x20)
    name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  return name;
}

}  // namespace qx::profile
