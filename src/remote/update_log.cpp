/*
 * Splits the update log into lines and classifies each line. It keeps the index of the latest
 * version row and heading row, so each new row can name its parent by index.
 */
#include "remote/update_log.h"

namespace qx {

std::vector<LogRow> UpdateLogRows(std::string_view log) {
  std::vector<LogRow> rows;
  int version = -1, heading = -1;
  // The test start <= size lets a last line without a newline be read. Example: "a\nb" reads "a"
  // (end 1, start 2), then "b" (end 3, start 4), and the loop stops.
  for (std::size_t start = 0; start <= log.size();) {
    std::size_t end = log.find('\n', start);
    if (end == std::string_view::npos) end = log.size();
    std::string_view line = log.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    if (line.empty()) continue;
    const int index = static_cast<int>(rows.size());
    // The brackets and the colon are full-width characters, searched as UTF-8 byte sequences.
    if (line.find("【") != std::string_view::npos && line.find("】") != std::string_view::npos) {
      rows.push_back({LogRowKind::kVersion, std::string(line), -1});
      version = index;
      heading = -1;
    } else if (line.find("：") != std::string_view::npos) {
      rows.push_back({LogRowKind::kHeading, std::string(line), version});
      heading = index;
    } else {
      // A detail that comes before any heading of its version hangs from the version row.
      rows.push_back({LogRowKind::kDetail, std::string(line), heading >= 0 ? heading : version});
    }
  }
  return rows;
}

}  // namespace qx
