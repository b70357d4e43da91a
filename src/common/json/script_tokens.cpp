/*
 * Turns script text into a flat list of tokens by alternating two steps: skipping white space
 * while counting its line breaks, then reading one token where the skip stopped. Brackets, commas
 * and quotes are chosen by their first byte, numbers by a leading digit or a dot before a digit,
 * words by runs of word characters, and anything else by the first matching operator or one
 * decoded character. Every token is a view into the input, so the text must outlive the returned
 * vector. A kEnd token with empty text closes the list.
 */
#include "common/json/script_tokens.h"

#include "common/regex/utf8_scan.h"

namespace qx {
namespace {

// Besides CR and LF, the Unicode line and paragraph separators U+2028 and U+2029 count as line
// breaks.
bool IsLineBreak(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

bool IsBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x0B || c == 0x0C || c == 0xA0 || c == 0x1680 || c == 0x180E ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWordChar(char32_t c) {
  // Any code point from 0x80 up that is neither blank nor a line break is a word character, so
  // non-ASCII letters and symbols join words.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         (c >= 0x80 && !IsBlank(c) && !IsLineBreak(c));
}

// Operators longest first, so "==" is never read as two "=".
constexpr std::string_view kOperators[] = {
    ">>>=", "...", ">>=", "<<=", "===", ">>>", "!==", "**=", "&&=", "?\?=", "||=", "=>", "^=", "::", "/=", "<<", "<=",
    "==",   "&&",  "-=",  ">=",  ">>",  "!=",  "--",  "+=",  "**",  "||",   "??",  "++", "%=", "&=", "*=", "|=", "|>"};

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : s_(text) {}

  std::vector<ScriptToken> Run() {
    std::vector<ScriptToken> tokens;
    while (true) {
      // The line breaks before a token are stored on it; in "[1,\n2]" the "2" token gets newlines
      // 1 and every other token 0.
      const int newlines = SkipWhiteSpace();
      ScriptToken token = Next();
      token.newlines = newlines;
      tokens.push_back(token);
      if (token.type == ScriptTokenType::kEnd) return tokens;
    }
  }

 private:
  int SkipWhiteSpace() {
    int newlines = 0;
    while (pos_ < s_.size()) {
      const utf8::Decoded c = utf8::DecodeAt(s_, pos_);
      // Only validly decoded characters count as white space; a bad byte ends the skip and is read
      // by Next as a token.
      if (IsLineBreak(c.code) && c.valid) {
        ++newlines;
        // CR followed by LF advances two bytes and counts once, so "\r\n" is one line break while
        // "\r\r" is two.
        pos_ += (c.code == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ? 2 : c.length;
      } else if (IsBlank(c.code) && c.valid) {
        pos_ += c.length;
      } else {
        break;
      }
    }
    return newlines;
  }

  ScriptToken Take(ScriptTokenType type, std::size_t length) {
    ScriptToken token{type, s_.substr(pos_, length)};
    pos_ += length;
    return token;
  }

  ScriptToken Next() {
    // Past the end every call yields kEnd, and Run stops after pushing the first one.
    if (pos_ >= s_.size()) return {ScriptTokenType::kEnd, {}};
    const char c = s_[pos_];
    switch (c) {
      case '{':
        return Take(ScriptTokenType::kStartBlock, 1);
      case '}':
        return Take(ScriptTokenType::kEndBlock, 1);
      case '[':
      case '(':
        return Take(ScriptTokenType::kStartExpr, 1);
      case ']':
      case ')':
        return Take(ScriptTokenType::kEndExpr, 1);
      case ',':
        return Take(ScriptTokenType::kComma, 1);
      case '"':
      case '\'':
        return Take(ScriptTokenType::kString, StringLength());
      default:
        break;
    }
    // ".5" is read as a number, a lone "." goes on to the operator table, and a leading "-" is
    // never part of a number but becomes its own operator token.
    if (IsDigit(c) || (c == '.' && pos_ + 1 < s_.size() && IsDigit(s_[pos_ + 1])))
      return Take(ScriptTokenType::kWord, NumberLength());
    const utf8::Decoded first = utf8::DecodeAt(s_, pos_);
    if (IsWordChar(first.code)) {
      std::size_t end = pos_;
      while (end < s_.size()) {
        const utf8::Decoded next = utf8::DecodeAt(s_, end);
        if (!IsWordChar(next.code) || IsLineBreak(next.code) || (next.valid && IsBlank(next.code))) break;
        end += next.length;
      }
      return Take(ScriptTokenType::kWord, end - pos_);
    }
    // The first match wins, so the table order decides: ">>>=" is tried before ">>=" and ">>".
    for (const std::string_view op : kOperators)
      if (s_.substr(pos_, op.size()) == op) return Take(ScriptTokenType::kOperator, op.size());
    // Nothing matched, so one decoded character becomes an operator token, with its byte length
    // taken from the decoder.
    return Take(ScriptTokenType::kOperator, first.length);
  }

  // A quoted string up to its closing quote; one cut short by a line break or the end
  // stops there.
  std::size_t StringLength() const {
    const char quote = s_[pos_];
    std::size_t end = pos_ + 1;
    while (end < s_.size() && s_[end] != quote && s_[end] != '\n' && s_[end] != '\r') end += s_[end] == '\\' ? 2 : 1;
    if (end < s_.size() && s_[end] == quote) ++end;
    // A backslash as the last byte pushes end one past the text, and the min clamps it back.
    return std::min(end, s_.size()) - pos_;
  }

  // Digits with an optional fraction and exponent ("12", "1.5", "1e+21", ".5").
  std::size_t NumberLength() const {
    std::size_t end = pos_;
    auto digits = [&] {
      while (end < s_.size() && (IsDigit(s_[end]) || s_[end] == '_')) ++end;
    };
    digits();
    if (end < s_.size() && s_[end] == '.') {
      ++end;
      digits();
    }
    if (end < s_.size() && (s_[end] == 'e' || s_[end] == 'E')) {
      std::size_t exponent = end + 1;
      if (exponent < s_.size() && (s_[exponent] == '+' || s_[exponent] == '-')) ++exponent;
      // The exponent is taken only when a digit follows the "e" and its optional sign; in "1e+"
      // the number ends at "1", and the "e" then starts a word.
      if (exponent < s_.size() && IsDigit(s_[exponent])) {
        end = exponent;
        digits();
      }
    }
    return end - pos_;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<ScriptToken> TokenizeScript(std::string_view text) { return Tokenizer(text).Run(); }

}  // namespace qx
