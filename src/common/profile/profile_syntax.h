#pragma once
// How one line of a profile file reads: a section header, an item or anything else.
// A profile file is GBK, or UTF-8 when it starts with a UTF-8 byte-order mark; names
// are compared without letter case character by character in the file's encoding.
#include <cstddef>
#include <string>
#include <string_view>

namespace qx::profile {

class ProfileEncoding {
 public:
  static ProfileEncoding Of(std::string_view fileBytes);

  bool IsUtf8() const { return utf8_; }
  // Bytes at the start of the file that belong to no line: the byte-order mark.
  std::size_t PrefixBytes() const { return utf8_ ? 3 : 0; }
  std::string Encode(std::string_view utf8Text) const;   // text -> file bytes
  std::string Decode(std::string_view fileBytes) const;  // file bytes -> text
  std::string Fold(std::string_view fileBytes) const;
  bool EqualsFolded(std::string_view fileBytes, std::string_view folded) const;
  std::size_t CharLength(std::string_view fileBytes, std::size_t pos) const;
  std::size_t PrefixLength(std::string_view fileBytes, std::size_t maxBytes) const;

 private:
  bool utf8_ = false;
};

enum class LineKind { kOther, kSection, kItem };

struct ParsedLine {
  LineKind kind = LineKind::kOther;
  std::string_view name;       // section name or key, blanks around it removed
  std::size_t valueStart = 0;  // items: offset just after the first "="
};

// text is one line without its line break.
ParsedLine ParseLine(std::string_view text, const ProfileEncoding& encoding);

// The value of an item line as read: blanks around it and one pair of enclosing
// quotes removed, cut to at most 10,239 bytes without splitting a character.
std::string_view ItemValue(std::string_view text, const ParsedLine& line, const ProfileEncoding& encoding);

// Section, key or path as the lookup uses it: leading characters 0x01-0x20 skipped,
// trailing blanks removed.
std::string_view LookupName(std::string_view name);

// The line break new lines get: the file's first one, CR LF when it has none.
std::string_view NewlineOf(std::string_view bytes);

}  // namespace qx::profile
