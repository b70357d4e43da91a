/*
 * Converts between the core's UTF-8 strings and QString so byte escapes survive a round trip: ToQ
 * maps each escape to a lone surrogate 0xDC00|n, and FromQ passes lone surrogates in DC80–DCFF on
 * to AppendUtf8 unchanged while other lone ones become U+FFFD.
 */
#include "common/ui/qt_text.h"

#include <cstdint>

#include "common/text/gbk.h"

namespace qx {

QString ToQ(std::string_view utf8) {
  if (IsValidUtf8(utf8)) return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  QString out;
  out.reserve(static_cast<qsizetype>(utf8.size()));
  for (std::size_t i = 0; i < utf8.size();) {
    // An escape consumes three input bytes; e.g. escape 0x80 becomes U+DC80.
    if (const int escaped = ByteEscapeAt(utf8, i); escaped >= 0) {
      out += QChar(static_cast<char16_t>(0xDC00 | escaped));
      i += 3;
      continue;
    }
    std::uint32_t ch = 0;
    const std::size_t length = DecodeUtf8Char(utf8, i, ch);
    if (length == 0) {
      out += QChar(QChar::ReplacementCharacter);
      ++i;
      continue;
    }
    out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1);
    i += length;
  }
  return out;
}

std::string FromQ(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    std::uint32_t code = unit;
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(unit, text[++i].unicode());
    } else if (QChar::isSurrogate(unit) && (unit < 0xDC80 || unit > 0xDCFF)) {
      code = QChar::ReplacementCharacter;
    }
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace qx
