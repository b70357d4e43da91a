/*
 * Writes a double as a script engine's Number toString. NaN, zeros and infinities come first and
 * negatives reuse the positive form. Then to_chars gives the shortest round-trip digits, and the
 * digit count k and the decimal position n pick one of four layouts.
 */
#include "common/json/js_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qx {

std::string FormatJsNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (value == 0) return "0";  // also -0
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value < 0) return std::string(1, '-').append(FormatJsNumber(-value));

  // Shortest round-trip digits in scientific form: "d.ddde+XX".
  char buffer[64];
  // Scientific form with no precision gives the shortest digits that read back to the same double.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = scientific.find('e');
  std::string digits(scientific.substr(0, e));
  // "1.5e+03" becomes digits "15" and exponent 3, so k = 2 and n = 4.
  if (digits.size() > 1) digits.erase(1, 1);  // the decimal point
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  const int k = static_cast<int>(digits.size());
  const int n = exponent + 1;  // where the decimal point goes, counted from the first digit

  // 7000 gives "7e+03", k = 1 and n = 4, so three zeros follow: "7000".
  if (k <= n && n <= 21) return digits + std::string(static_cast<std::size_t>(n - k), '0');
  // 1.5 gives digits "15" and n = 1, so the result is "1.5".
  if (0 < n && n <= 21)
    return digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
  // 0.00015 gives "1.5e-04", n = -3, so the result is "0.000" followed by "15".
  if (-6 < n && n <= 0) return std::string("0.").append(static_cast<std::size_t>(-n), '0').append(digits);
  // 1e21 gives n = 22 and "+21"; 1e-7 gives n = -6 and "-7".
  const std::string exponentText = std::string(n - 1 < 0 ? "-" : "+").append(std::to_string(std::abs(n - 1)));
  if (k == 1) return digits + "e" + exponentText;
  return digits.substr(0, 1) + "." + digits.substr(1) + "e" + exponentText;
}

}  // namespace qx
