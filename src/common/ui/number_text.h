#pragma once
// Numbers held as control or item text: "text that is not a number converts to 0".
// Qt-free, so the core (settings sizes) and the windows (number boxes) share one rule.
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// The integer at the start of text: blanks skipped, an optional sign, then decimal digits
// up to the first other character ("12abc" is 12, "abc" and "" are 0). Values beyond the
// int range stop at its ends.
inline int ParseLeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::int64_t{INT_MAX} + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// A number box's text after one wheel notch or arrow key: converted, changed by delta,
// written back as decimal text.
inline std::string StepNumberText(std::string_view text, int delta) {
  const std::int64_t value = std::int64_t{ParseLeadingInt(text)} + delta;
  if (value > INT_MAX) return std::to_string(INT_MAX);
  if (value < INT_MIN) return std::to_string(INT_MIN);
  return std::to_string(value);
}

// A bounded number box's text after a change: above max becomes max, below min (text
// that is not a number included) min, as decimal text; otherwise nullopt (left as typed).
inline std::optional<std::string> ClampedNumberText(std::string_view text, int min, int max) {
  const int value = ParseLeadingInt(text);
  if (value > max) return std::to_string(max);
  if (value < min) return std::to_string(min);
  return std::nullopt;
}

}  // namespace qx
