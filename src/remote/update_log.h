#pragma once
// The rows of the update log tree: a line holding both "【" and "】" opens a version row, a
// line holding "：" a heading under the current version, any other non-empty line is a
// detail under the current heading. Lines with no row above them to hang from stand at
// the top level.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

enum class LogRowKind { kVersion, kHeading, kDetail };

struct LogRow {
  LogRowKind kind;
  std::string text;
  int parent = -1;  // index of the row it hangs from; -1 at the top level
};

// The log split at its line ends (CR LF or LF), empty lines skipped. A new version row ends
// the heading before it, so a detail never hangs under an earlier version's heading.
std::vector<LogRow> UpdateLogRows(std::string_view log);

}  // namespace qx
