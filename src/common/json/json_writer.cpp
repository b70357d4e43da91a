/*
 * Turns a JsonValue tree back into compact JSON text. WriteJson hands one output string to the
 * recursive WriteValue, which writes each kind in place and sends every string value and member
 * name through QuoteJsonString. That function walks the text by UTF-8 characters and writes each
 * as a kept-byte escape, a JSON escape, or its raw bytes.
 */
#include "common/json/json_writer.h"

#include <cmath>
#include <cstdio>

#include "common/json/js_number.h"
#include "common/regex/utf8_scan.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

bool NeedsUnicodeEscape(char32_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x600 && c <= 0x604) || c == 0x70F ||
         c == 0x17B4 || c == 0x17B5 || (c >= 0x200C && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF);
}

void WriteValue(const JsonValue& value, std::string& out) {
  switch (value.kind) {
    case JsonValue::Kind::kNull:
      out += "null";
      return;
    case JsonValue::Kind::kBool:
      out += value.boolean ? "true" : "false";
      return;
    case JsonValue::Kind::kNumber:
      // Infinity and NaN have no JSON form and are written as null.
      out += std::isfinite(value.number) ? FormatJsNumber(value.number) : "null";
      return;
    case JsonValue::Kind::kString:
      out += QuoteJsonString(value.text, value.storedText);
      return;
    case JsonValue::Kind::kArray:
      out += '[';
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        if (i > 0) out += ',';
        WriteValue(value.items[i], out);
      }
      out += ']';
      return;
    case JsonValue::Kind::kObject:
      out += '{';
      for (std::size_t i = 0; i < value.members.size(); ++i) {
        if (i > 0) out += ',';
        // Member names always have their backslashes doubled, whatever storedText says for values.
        out += QuoteJsonString(value.members[i].name);
        out += ':';
        WriteValue(value.members[i].value, out);
      }
      out += '}';
      return;
  }
}

}  // namespace

std::string QuoteJsonString(std::string_view text, bool keepBackslashes) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (std::size_t pos = 0; pos < text.size();) {
    // A byte kept from a file that was not valid text goes out as the lone surrogate
    // escape that reads back to the same byte.
    if (const int escaped = ByteEscapeAt(text, pos); escaped >= 0) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "\\udc%02x", static_cast<unsigned>(escaped));
      out += buffer;
      // The marker found by ByteEscapeAt spans three bytes of the text, all consumed here.
      pos += 3;
      continue;
    }
    const utf8::Decoded c = utf8::DecodeAt(text, pos);
    const std::string_view raw = text.substr(pos, c.length);
    pos += c.length;
    // Bytes that do not form valid UTF-8 are copied unchanged rather than escaped.
    if (!c.valid) {
      out += raw;
      continue;
    }
    switch (c.code) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        // With keepBackslashes a stored text of backslash then n comes out as \n, which a JSON
        // reader takes as an escape and not as two characters.
        out += keepBackslashes ? "\\" : "\\\\";
        continue;
      case '\b':
        out += "\\b";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\r':
        out += "\\r";
        continue;
      default:
        break;
    }
    if (NeedsUnicodeEscape(c.code)) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c.code));
      out += buffer;
    } else {
      out += raw;
    }
  }
  out += '"';
  return out;
}

std::string WriteJson(const JsonValue& value) {
  std::string out;
  WriteValue(value, out);
  return out;
}

}  // namespace qx
