/*
 * Splits text into lines at LF, dropping one CR before each LF, and joins lines with CR LF;
 * NonEmptyLines filters what AllLines returns.
 */
#include "common/text/text_lines.h"

#include <vector>

namespace qx {

std::vector<std::string> AllLines(std::string_view text) {
  std::vector<std::string> lines;
  // Looping only while text remains means "a\n" gives just {"a"}, since nothing is left after the
  // last LF.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Only one CR is removed, so "a\r\r\n" keeps "a\r".
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> NonEmptyLines(std::string_view text) {
  std::vector<std::string> lines = AllLines(text);
  std::erase_if(lines, [](const std::string& line) { return line.empty(); });
  return lines;
}

std::string JoinedWithCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace qx
