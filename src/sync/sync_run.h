#pragma once
// The two syncs of 文件同步: "同步文件" compares and copies what differs into the copies
// that exist; "强制同步" copies everything, making what is missing. Both run on a worker:
// they check the stop token between files and tell their progress through a callback.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sync/sync_rows.h"
#include "sync/sync_source.h"

namespace qx {

class StopToken;

inline constexpr std::string_view kMakePathFailed = "创建路径失败：";
inline constexpr std::string_view kSourceMissing = "源路径不存在：";
inline constexpr std::string_view kLinkedTarget = "目标路径经过链接，未同步：";

enum class SyncMode { kCompare, kForce };

struct SyncProgress {
  std::int64_t files = 0;  // files looked at
  std::int64_t bytes = 0;  // bytes copied
  std::string current;     // the file being looked at
};

struct SyncReport {
  std::vector<std::string> copied;      // files written, in order
  std::vector<std::string> notWritten;  // files that could not be written
  std::vector<std::string> unreadable;  // source files and folders that could not be read (not copied)
  std::vector<std::string> messages;  // "创建路径失败：", "源路径不存在：", "目标路径经过链接，未同步："
  bool stopped = false;                 // a stop was asked for before the end
  std::int64_t bytes = 0;

  bool Failed() const { return !notWritten.empty() || !unreadable.empty() || !messages.empty(); }
};

using SyncProgressSink = std::function<void(const SyncProgress&)>;

// The rows a sync takes: ticked, content not equal; in compare mode only those with a copy.
bool RowTakesPart(const SyncRow& row, SyncMode mode);

// Copies the source over the ticked rows (see RowTakesPart) in row order. A row whose
// target is the source itself (the same file-system entry however spelled) is skipped.
// Folder comparison: the target folder made (one level), each source file (hidden and
// read-only ones too) copied when the target lacks it, has another size, or other bytes
// (each source file read once for all the rows, compared on two threads ahead of the
// copying); only sub-folders the target has are entered. Forced: the target path made
// ("创建路径失败：" + target when it cannot be, then the next row), every file copied,
// every sub-folder not beginning with "." entered and made. A file source is copied over
// the target (forced: the target must be a drive path and its folders are made). Copies
// keep the time and never replace a read-only file or a link; folders reached through
// symbolic links are not entered, in the source or a copy, and a source folder that
// cannot be listed is named as unreadable (its copy is not made).
// A row whose installation is a link, or whose copy is reached through a link below it,
// is not written ("目标路径经过链接，未同步：" + target). Nothing happens for a source
// without an installation.
SyncReport RunSync(const SyncSource& source, const std::vector<SyncRow>& rows, SyncMode mode, const StopToken& stop,
                   const SyncProgressSink& progress);

// What the user is told after a sync: empty when it went well; else the messages, the
// files not written ("以下文件无法写入：…") and the files not read ("以下文件无法读取：…"),
// one per line.
std::string SyncFailureText(const SyncReport& report);

}  // namespace qx
