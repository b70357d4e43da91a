#pragma once
// How one line of a profile file reads: a section header, an item or anything else.
// Works on GBK bytes; names are folded by character (see FoldGbkCase).
#include <cstddef>
#include <string>
#include <string_view>

namespace qx::profile {

enum class LineKind { kOther, kSection, kItem };

struct ParsedLine {
  LineKind kind = LineKind::kOther;
  std::string_view name;   // section name or key, blanks around it removed
  std::size_t valueStart = 0;  // items: offset just after the first "="
};

// text is one line without its line break.
ParsedLine ParseLine(std::string_view text);

// The value of an item line as read: blanks around it and one pair of enclosing
// quotes removed, cut to at most 10,239 bytes without splitting a character.
std::string_view ItemValue(std::string_view text, const ParsedLine& line);

// Section, key or path as the lookup uses it: leading characters 0x01-0x20 skipped,
// trailing blanks removed.
std::string_view LookupName(std::string_view name);

bool IsBlank(char c);

}  // namespace qx::profile
