/*
 * Parses JSON text into a JsonValue tree by recursive descent over a string_view. ReadJson builds
 * a Reader whose Read skips white space, reads one value and refuses any text left over. ReadValue
 * picks an object, array, string, literal or number by the first character, and containers call
 * back into it with their own depth, one more than their parent's. Numbers go through
 * std::from_chars, with OutOfRange choosing Infinity or zero when the double range is exceeded.
 */
#include "common/json/json_reader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "common/text/gbk.h"

namespace qx {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number the double range cannot hold: Infinity when it is too large, else 0.
double OutOfRange(std::string_view number) {
  const bool negative = number.front() == '-';
  std::size_t i = negative ? 1 : 0;
  long long magnitude = 0;  // power of ten of the first significant digit, roughly
  bool significant = false;
  bool afterPoint = false;
  for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
    if (number[i] == '.') {
      afterPoint = true;
    } else if (!significant && number[i] == '0') {
      if (afterPoint) --magnitude;
    } else {
      if (!significant) significant = true;
      if (!afterPoint) ++magnitude;
    }
  }
  long long exponent = 0;
  if (i < number.size()) {
    std::string_view digits = number.substr(i + 1);
    const bool negativeExponent = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    // The exponent is capped at one billion so that a very long run of digits cannot overflow long
    // long.
    for (const char c : digits) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
    if (negativeExponent) exponent = -exponent;
  }
  const double huge = std::numeric_limits<double>::infinity();
  const double result = magnitude + exponent > 0 ? huge : 0.0;
  // The sign survives either way, so "-1e-400" reads as negative zero.
  return negative ? -result : result;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  std::optional<JsonValue> Read() {
    JsonValue value;
    SkipSpace();
    if (!ReadValue(value, 0)) return std::nullopt;
    SkipSpace();
    // Text after a complete value, such as "1 2" or "{}x", is a syntax error.
    if (pos_ != s_.size()) return std::nullopt;
    return value;
  }

 private:
  void SkipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  bool Consume(char c) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool ConsumeWord(std::string_view word) {
    if (s_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool ReadValue(JsonValue& value, int depth) {
    if (pos_ >= s_.size()) return false;
    switch (s_[pos_]) {
      case '{':
        return ReadObject(value, depth + 1);
      case '[':
        return ReadArray(value, depth + 1);
      case '"':
        value.kind = JsonValue::Kind::kString;
        return ReadString(value.text);
      case 't':
        value.kind = JsonValue::Kind::kBool;
        value.boolean = true;
        return ConsumeWord("true");
      case 'f':
        value.kind = JsonValue::Kind::kBool;
        return ConsumeWord("false");
      case 'n':
        // kind stays kNull, the JsonValue default.
        return ConsumeWord("null");
      default:
        // Anything else is tried as a number, so an unexpected character fails inside ReadNumber.
        value.kind = JsonValue::Kind::kNumber;
        return ReadNumber(value.number);
    }
  }

  bool ReadObject(JsonValue& value, int depth) {
    // The depth is checked before the brace is consumed; it bounds how deep ReadValue can recurse.
    if (depth > kMaxJsonDepth) return false;
    ++pos_;
    value.kind = JsonValue::Kind::kObject;
    SkipSpace();
    if (Consume('}')) return true;
    std::unordered_map<std::string, std::size_t> places;  // member name -> index, for repeated names
    while (true) {
      std::string name;
      if (pos_ >= s_.size() || s_[pos_] != '"' || !ReadString(name)) return false;
      SkipSpace();
      if (!Consume(':')) return false;
      SkipSpace();
      JsonValue member;
      if (!ReadValue(member, depth)) return false;
      // A repeated name keeps the index of its first appearance and takes the later value:
      // {"a":1,"b":2,"a":3} reads as a:3, b:2 in that order.
      const auto [place, added] = places.try_emplace(name, value.members.size());
      if (added)
        value.members.push_back({std::move(name), std::move(member)});
      else
        value.members[place->second].value = std::move(member);
      SkipSpace();
      if (Consume('}')) return true;
      if (!Consume(',')) return false;
      SkipSpace();
    }
  }

  bool ReadArray(JsonValue& value, int depth) {
    if (depth > kMaxJsonDepth) return false;
    ++pos_;
    value.kind = JsonValue::Kind::kArray;
    SkipSpace();
    if (Consume(']')) return true;
    while (true) {
      // The element is appended first so ReadValue fills it in place; "[1,]" fails because ']' is
      // then tried as a number.
      value.items.emplace_back();
      if (!ReadValue(value.items.back(), depth)) return false;
      SkipSpace();
      if (Consume(']')) return true;
      if (!Consume(',')) return false;
      SkipSpace();
    }
  }

  bool ReadHex4(char32_t& code) {
    if (pos_ + 4 > s_.size()) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[pos_ + i];
      int v = -1;
      if (c >= '0' && c <= '9') v = c - '0';
      if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
      if (v < 0) return false;
      code = code * 16 + static_cast<char32_t>(v);
    }
    pos_ += 4;
    return true;
  }

  bool ReadString(std::string& out) {
    ++pos_;  // opening quote
    while (true) {
      const std::size_t start = pos_;
      // Plain characters are copied in runs; bytes from 0x80 up pass unchanged, while a raw
      // control character below 0x20 ends the string with an error.
      while (pos_ < s_.size() && s_[pos_] != '"' && s_[pos_] != '\\' && static_cast<unsigned char>(s_[pos_]) >= 0x20)
        ++pos_;
      out.append(s_, start, pos_ - start);
      if (pos_ >= s_.size() || static_cast<unsigned char>(s_[pos_]) < 0x20) return false;
      if (s_[pos_++] == '"') return true;
      if (pos_ >= s_.size()) return false;
      const char escape = s_[pos_++];
      switch (escape) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          char32_t code = 0;
          if (!ReadHex4(code)) return false;
          if (code >= 0xD800 && code <= 0xDBFF && s_.substr(pos_, 2) == "\\u") {
            const std::size_t save = pos_;
            pos_ += 2;
            char32_t low = 0;
            if (ReadHex4(low) && low >= 0xDC00 && low <= 0xDFFF)
              code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            else
              pos_ = save;
          }
          // UTF-8 cannot hold a lone surrogate; it reads as the replacement character,
          // except U+DC80-U+DCFF, which stand for a kept byte (see ByteEscapeAt).
          if (code >= 0xD800 && code <= 0xDFFF && (code < 0xDC80 || code > 0xDCFF)) code = 0xFFFD;
          AppendUtf8(out, code);
          break;
        }
        default:
          return false;
      }
    }
  }

  bool ReadNumber(double& number) {
    const std::size_t start = pos_;
    Consume('-');
    // A lone 0 may not be followed by more digits: in "01" only "0" is taken, and the "1" left
    // over is a syntax error for the caller.
    if (Consume('0')) {
    } else if (pos_ < s_.size() && IsDigit(s_[pos_])) {
      while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
    } else {
      return false;
    }
    if (Consume('.')) {
      if (pos_ >= s_.size() || !IsDigit(s_[pos_])) return false;
      while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      // The exponent sign is optional; a '+' in front of the number itself is not accepted.
      if (!Consume('+')) Consume('-');
      if (pos_ >= s_.size() || !IsDigit(s_[pos_])) return false;
      while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
    }
    const std::string_view text = s_.substr(start, pos_ - start);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars parses exactly the span the grammar accepted; when the value is beyond the double
    // range, OutOfRange supplies Infinity or zero and the read still succeeds.
    if (result.ec == std::errc::result_out_of_range) number = OutOfRange(text);
    return result.ec == std::errc() || result.ec == std::errc::result_out_of_range;
  }

  // A view of the caller's text, which ReadJson keeps alive for the whole read.
  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<JsonValue> ReadJson(std::string_view text) { return Reader(text).Read(); }

}  // namespace qx
