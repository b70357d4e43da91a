/*
 * Translates an ECMAScript regular expression into a PCRE2 pattern string by recursive descent.
 * Run counts the capturing groups first; then ParseDisjunction, ParseAlternative, ParseTerm and
 * ParseQuantifier read the pattern through pos_ and append to out_, with groups and classes
 * handled by their own parsers. Literals from escapes become \x{...} code points, and ".", \s, ^
 * and $ are written out with explicit sets of white space and line terminators. A pattern that is
 * refused anywhere, or that parsing does not use up entirely, gives no result.
 */
#include "common/regex/ecma_pattern.h"

#include <cstdio>
#include <vector>

#include "common/regex/utf8_scan.h"

namespace qx {
namespace {

// The script engine's white space and line terminators (what \s matches).
constexpr std::string_view kSpaceSet =
    "\\t\\n\\x{0b}\\f\\r\\x{20}\\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}\\x{205f}"
    "\\x{3000}\\x{feff}";
constexpr std::string_view kLineTerminators = "\\n\\r\\x{2028}\\x{2029}";

// Groups nest at most this deep: the translation recurses once per level, and PCRE2
// refuses deeper nesting anyway (its default parenthesis nesting limit).
constexpr int kMaxGroupDepth = 250;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOctal(char c) { return c >= '0' && c <= '7'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string CodePointEscape(char32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\x{%x}", static_cast<unsigned>(code));
  // For example 0x41 gives "\x{41}".
  return buffer;
}

bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// One item of a character class: a single character, or a class escape (\d \D \w \W \s \S).
struct ClassAtom {
  char32_t code = 0;
  char set = 0;  // the escape letter of a class escape, 0 for a character
};

// Holds the state of one translation: the input p_, the read position pos_, the group depth and
// the output. Run moves out_ away, so each Translator is run once.
class Translator {
 public:
  Translator(std::string_view pattern, bool multiline) : p_(pattern), multiline_(multiline) {}

  std::optional<TranslatedPattern> Run() {
    groupCount_ = CountGroups();
    // A ")" with no matching "(" ends ParseDisjunction early; the position check turns that into a
    // failure.
    if (!ParseDisjunction() || pos_ != p_.size()) return std::nullopt;
    return TranslatedPattern{std::move(out_), groupCount_};
  }

 private:
  bool AtEnd() const { return pos_ >= p_.size(); }
  char Peek(std::size_t ahead = 0) const { return pos_ + ahead < p_.size() ? p_[pos_ + ahead] : '\0'; }

  // Capturing groups: every "(" outside a class that is not followed by "?".
  int CountGroups() const {
    int count = 0;
    bool inClass = false;
    for (std::size_t i = 0; i < p_.size(); ++i) {
      const char c = p_[i];
      if (c == '\\') {
        // The escaped character is skipped, so "\(" and "\[" neither count as a group nor open a
        // class.
        ++i;
      } else if (inClass) {
        if (c == ']') inClass = false;
      } else if (c == '[') {
        inClass = true;
      } else if (c == '(' && (i + 1 >= p_.size() || p_[i + 1] != '?')) {
        ++count;
      }
    }
    return count;
  }

  // Alternatives up to the end of the pattern or of the enclosing group.
  bool ParseDisjunction() {
    while (true) {
      if (!ParseAlternative()) return false;
      if (AtEnd() || Peek() != '|') return true;
      out_ += '|';
      ++pos_;
    }
  }

  bool ParseAlternative() {
    // Stops at ")" so that the enclosing group consumes it.
    while (!AtEnd() && Peek() != '|' && Peek() != ')') {
      bool quantifiable = true;
      if (!ParseTerm(quantifiable)) return false;
      if (!ParseQuantifier(quantifiable)) return false;
    }
    return true;
  }

  bool ParseTerm(bool& quantifiable) {
    const char c = Peek();
    switch (c) {
      case '^':
        ++pos_;
        // In multiline mode ^ is a lookbehind that holds at the start or just after a line
        // terminator; otherwise it stays ^.
        out_ += multiline_ ? "(?<![^" + std::string(kLineTerminators) + "])" : "^";
        quantifiable = false;
        return true;
      case '$':
        ++pos_;
        // \z rather than $, because PCRE2's $ also matches before a final newline.
        out_ += multiline_ ? "(?![^" + std::string(kLineTerminators) + "])" : "\\z";
        quantifiable = false;
        return true;
      case '.':
        ++pos_;
        out_ += "[^" + std::string(kLineTerminators) + "]";
        return true;
      case '(':
        return ParseGroup();
      case '[':
        return ParseClass();
      case '\\':
        return ParseAtomEscape(quantifiable);
      case '*':
      case '+':
      case '?':
        return false;  // nothing to repeat
      case '{':
        // "{" is refused only when a complete quantifier such as "{2}" follows it with nothing to
        // repeat; otherwise it is a literal.
        if (BracedQuantifierAhead()) return false;
        ++pos_;
        out_ += "\\{";
        return true;
      case '}':
      case ']':
        ++pos_;
        // Escaped so that PCRE2 reads it as a literal.
        out_ += '\\';
        out_ += c;
        return true;
      default: {
        // Copies a whole UTF-8 character, using the byte length that DecodeAt gives.
        const std::size_t length = utf8::DecodeAt(p_, pos_).length;
        out_.append(p_, pos_, length);
        pos_ += length;
        return true;
      }
    }
  }

  // A "{n}", "{n,}" or "{n,m}" at the current position (otherwise "{" is a literal).
  bool BracedQuantifierAhead(std::size_t* minimum = nullptr, std::size_t* maximum = nullptr,
                             std::size_t* length = nullptr) const {
    std::size_t i = pos_ + 1;
    auto number = [&](std::size_t& value) {
      const std::size_t start = i;
      value = 0;
      while (i < p_.size() && IsDigit(p_[i])) {
        // Once the value reaches a million it stops growing, so a long run of digits cannot
        // overflow; the digits are still consumed.
        if (value < 1000000) value = value * 10 + static_cast<std::size_t>(p_[i] - '0');
        ++i;
      }
      return i > start;
    };
    std::size_t low = 0, high = 0;
    if (!number(low)) return false;
    high = low;
    if (i < p_.size() && p_[i] == ',') {
      ++i;
      // "{n,}" has no upper bound, so it is given SIZE_MAX.
      if (!number(high)) high = SIZE_MAX;
    }
    if (i >= p_.size() || p_[i] != '}') return false;
    if (minimum) *minimum = low;
    if (maximum) *maximum = high;
    if (length) *length = i + 1 - pos_;
    return true;
  }

  bool ParseQuantifier(bool quantifiable) {
    if (AtEnd()) return true;
    const char c = Peek();
    std::string quantifier;
    if (c == '*' || c == '+' || c == '?') {
      quantifier = c;
      ++pos_;
    } else if (c == '{') {
      std::size_t low = 0, high = 0, length = 0;
      if (!BracedQuantifierAhead(&low, &high, &length)) return true;
      // For example "{3,2}" is refused.
      if (low > high) return false;
      quantifier.assign(p_, pos_, length);
      pos_ += length;
    } else {
      return true;
    }
    // Checked after the quantifier has been read, so one placed after ^, $, \b or \B fails the
    // whole pattern.
    if (!quantifiable) return false;
    if (Peek() == '?' && !AtEnd()) {
      quantifier += '?';
      ++pos_;
    }
    out_ += quantifier;
    // For example "a**" and "a+{2}" are refused, while "a+?" has already been read above as one
    // lazy quantifier.
    if (!AtEnd() && (Peek() == '*' || Peek() == '+' || Peek() == '?' || (Peek() == '{' && BracedQuantifierAhead())))
      return false;  // a quantifier cannot repeat a quantifier
    return true;
  }

  bool ParseGroup() {
    // Limits recursion, since each nested group adds stack frames.
    if (depth_ == kMaxGroupDepth) return false;
    ++depth_;
    const bool parsed = ParseGroupContents();
    --depth_;
    return parsed;
  }

  bool ParseGroupContents() {
    ++pos_;  // "("
    if (Peek() == '?') {
      const char kind = Peek(1);
      // Only (?:, (?= and (?! are accepted; lookbehind and named groups are refused.
      if (kind != ':' && kind != '=' && kind != '!') return false;
      out_ += "(?";
      out_ += kind;
      pos_ += 2;
    } else {
      out_ += '(';
    }
    if (!ParseDisjunction()) return false;
    if (AtEnd() || Peek() != ')') return false;
    ++pos_;
    out_ += ')';
    return true;
  }

  // "\" outside a class.
  bool ParseAtomEscape(bool& quantifiable) {
    if (pos_ + 1 >= p_.size()) return false;  // a trailing backslash
    const char c = p_[pos_ + 1];
    switch (c) {
      case 'b':
      case 'B':
        pos_ += 2;
        out_ += '\\';
        out_ += c;
        quantifiable = false;
        return true;
      case 'd':
      case 'D':
      case 'w':
      case 'W':
        pos_ += 2;
        out_ += '\\';
        out_ += c;
        return true;
      case 's':
      case 'S':
        pos_ += 2;
        out_ += c == 's' ? "[" : "[^";
        out_ += kSpaceSet;
        out_ += ']';
        return true;
      default:
        break;
    }
    if (c >= '1' && c <= '9') {
      std::size_t i = pos_ + 1;
      int number = 0;
      while (i < p_.size() && IsDigit(p_[i]) && number <= groupCount_) number = number * 10 + (p_[i++] - '0');
      if (number <= groupCount_) {
        pos_ = i;
        // The braces keep any digits that follow from being read as part of the group number.
        out_ += "\\g{" + std::to_string(number) + "}";
        return true;
      }
    }
    char32_t code = 0;
    if (!ParseCharacterEscape(code, false)) {
      // "\c" without a control letter stands for a backslash; the "c" follows as itself.
      ++pos_;
      out_ += "\\\\";
      return true;
    }
    AppendLiteral(code);
    return true;
  }

  // The character of an escape that denotes one character; pos_ is at the backslash.
  // False only for "\c" not followed by a control letter.
  bool ParseCharacterEscape(char32_t& code, bool inClass) {
    const char c = p_[pos_ + 1];
    switch (c) {
      case 'f':
        code = 0x0C;
        pos_ += 2;
        return true;
      case 'n':
        code = 0x0A;
        pos_ += 2;
        return true;
      case 'r':
        code = 0x0D;
        pos_ += 2;
        return true;
      case 't':
        code = 0x09;
        pos_ += 2;
        return true;
      case 'v':
        code = 0x0B;
        pos_ += 2;
        return true;
      case 'c': {
        const char letter = Peek(2);
        // Inside a class, digits and "_" are also accepted, e.g. "[\c1]" gives 0x31 % 32 = 17.
        if (IsAsciiLetter(letter) || (inClass && (IsDigit(letter) || letter == '_'))) {
          // For example 'J' (0x4A) gives 0x4A % 32 = 10.
          code = static_cast<char32_t>(letter) % 32;
          pos_ += 3;
          return true;
        }
        return false;
      }
      case 'x':
        if (HexValue(Peek(2)) >= 0 && HexValue(Peek(3)) >= 0) {
          code = static_cast<char32_t>(HexValue(Peek(2)) * 16 + HexValue(Peek(3)));
          pos_ += 4;
        } else {
          // Without two hex digits after it, "\x" stands for "x".
          code = 'x';
          pos_ += 2;
        }
        return true;
      case 'u':
        code = 'u';
        pos_ += 2;
        if (HexValue(Peek()) >= 0 && HexValue(Peek(1)) >= 0 && HexValue(Peek(2)) >= 0 && HexValue(Peek(3)) >= 0) {
          code = 0;
          for (int i = 0; i < 4; ++i) code = code * 16 + static_cast<char32_t>(HexValue(Peek(i)));
          pos_ += 4;
          // A surrogate pair written as two escapes is one character.
          if (code >= 0xD800 && code <= 0xDBFF && Peek() == '\\' && Peek(1) == 'u') {
            char32_t low = 0;
            bool hex = true;
            for (int i = 2; i < 6; ++i) {
              const int v = HexValue(Peek(i));
              hex = hex && v >= 0;
              low = low * 16 + static_cast<char32_t>(v < 0 ? 0 : v);
            }
            if (hex && low >= 0xDC00 && low <= 0xDFFF) {
              code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
              pos_ += 6;
            }
          }
        }
        return true;
      case '0':
        // "\0" followed by a digit falls through to the octal case below.
        if (!IsDigit(Peek(2))) {
          code = 0;
          pos_ += 2;
          return true;
        }
        break;
      default:
        break;
    }
    if (IsOctal(c)) {  // a legacy octal escape: up to three digits, at most 0377
      ++pos_;
      code = 0;
      // For example "\377" gives 255, and "\477" gives 0x27 (octal 47) followed by a literal "7".
      const std::size_t maxDigits = c <= '3' ? 3 : 2;
      for (std::size_t n = 0; n < maxDigits && IsOctal(Peek()); ++n)
        code = code * 8 + static_cast<char32_t>(p_[pos_++] - '0');
      return true;
    }
    // Any other escaped character stands for itself.
    ++pos_;
    const utf8::Decoded decoded = utf8::DecodeAt(p_, pos_);
    // An invalid UTF-8 sequence becomes U+FFFD.
    code = decoded.valid ? decoded.code : 0xFFFD;
    pos_ += decoded.length;
    return true;
  }

  void AppendLiteral(char32_t code) {
    if (IsSurrogate(code)) {
      // (?!) never matches.
      out_ += "(?!)";  // a lone surrogate never occurs in UTF-8 text
      return;
    }
    out_ += CodePointEscape(code);
  }

  bool ParseClassAtom(ClassAtom& atom) {
    if (p_[pos_] != '\\') {
      const utf8::Decoded decoded = utf8::DecodeAt(p_, pos_);
      atom.code = decoded.valid ? decoded.code : 0xFFFD;
      pos_ += decoded.length;
      return true;
    }
    if (pos_ + 1 >= p_.size()) return false;
    const char c = p_[pos_ + 1];
    switch (c) {
      case 'd':
      case 'D':
      case 'w':
      case 'W':
      case 's':
      case 'S':
        atom.set = c;
        pos_ += 2;
        return true;
      case 'b':
        atom.code = 0x08;
        pos_ += 2;
        return true;
      case '-':
        atom.code = '-';
        pos_ += 2;
        return true;
      default:
        break;
    }
    // In a class, "\8" and "\9" are the digit characters themselves.
    if (c == '8' || c == '9') {
      atom.code = static_cast<char32_t>(c);
      pos_ += 2;
      return true;
    }
    if (!ParseCharacterEscape(atom.code, true)) {
      atom.code = '\\';  // "\c" without a control letter: the backslash, then "c"
      ++pos_;
    }
    return true;
  }

  static void AppendRange(std::string& items, char32_t low, char32_t high) {
    // Surrogates cannot occur in UTF-8 text; PCRE2 refuses them in a UTF pattern.
    if (low <= 0xD7FF || high >= 0xE000) {
      if (low >= 0xD800 && low <= 0xDFFF) low = 0xE000;
      if (high >= 0xD800 && high <= 0xDFFF) high = 0xD7FF;
      if (low <= 0xD7FF && high >= 0xE000) {
        AppendRange(items, low, 0xD7FF);
        AppendRange(items, 0xE000, high);
        return;
      }
      if (low > high) return;
      items += CodePointEscape(low);
      if (high != low) items.append("-").append(CodePointEscape(high));
    }
  }

  // A negated space set cannot be expressed as a class item, so \S is only recorded here and
  // applied once the class has been read.
  static void AppendSet(std::string& items, bool& negatedSpace, char set) {
    if (set == 's')
      items += kSpaceSet;
    else if (set == 'S')
      negatedSpace = true;
    else
      items += std::string("\\") + set;
  }

  bool ParseClass() {
    ++pos_;  // "["
    bool negated = false;
    if (Peek() == '^' && !AtEnd()) {
      negated = true;
      ++pos_;
    }
    std::string items;
    bool negatedSpace = false;
    while (true) {
      if (AtEnd()) return false;
      if (Peek() == ']') {
        ++pos_;
        break;
      }
      ClassAtom first;
      if (!ParseClassAtom(first)) return false;
      // A "-" just before "]" is a literal, as in "[a-]".
      if (Peek() == '-' && pos_ + 1 < p_.size() && p_[pos_ + 1] != ']') {
        ++pos_;
        ClassAtom second;
        if (!ParseClassAtom(second)) return false;
        // For example "[\d-z]" gives \d, "-" and "z".
        if (first.set || second.set) {  // a class escape makes "-" a literal
          first.set ? AppendSet(items, negatedSpace, first.set) : AppendRange(items, first.code, first.code);
          AppendRange(items, '-', '-');
          second.set ? AppendSet(items, negatedSpace, second.set) : AppendRange(items, second.code, second.code);
          continue;
        }
        // A reversed range such as "[z-a]" is refused.
        if (first.code > second.code) return false;
        AppendRange(items, first.code, second.code);
        continue;
      }
      first.set ? AppendSet(items, negatedSpace, first.set) : AppendRange(items, first.code, first.code);
    }
    if (!negatedSpace) {
      out_ += negated ? "[^" : "[";
      out_ += items + "]";
    } else if (!negated) {  // [R\S]: R, or anything but white space
      // For example "[a\S]" becomes a non-capturing group of "[^space set]" or "[\x{61}]".
      out_ += "(?:[^" + std::string(kSpaceSet) + "]" + (items.empty() ? "" : "|[" + items + "]") + ")";
    } else {  // [^R\S]: white space that is not in R
      // For example "[^a\S]" becomes a lookahead that excludes \x{61}, followed by the space set.
      out_ += (items.empty() ? "(?:" : "(?:(?![" + items + "])") + std::string("[") + std::string(kSpaceSet) + "])";
    }
    return true;
  }

  std::string_view p_;
  bool multiline_;
  std::size_t pos_ = 0;
  int depth_ = 0;  // groups open at pos_
  // Set by Run before parsing; backreference numbers are checked against it.
  int groupCount_ = 0;
  std::string out_;
};

}  // namespace

std::optional<TranslatedPattern> TranslateEcmaPattern(std::string_view pattern, bool multiline) {
  return Translator(pattern, multiline).Run();
}

}  // namespace qx
