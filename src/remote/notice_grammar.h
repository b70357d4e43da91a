#pragma once
// The marker grammar of the notice's plain text. Three sections ("-更新开始-"…"-更新结束-",
// "-文件开始-"…"-文件结束-", "-广告开始-"…"-广告结束-") in any order; seven field pairs in
// the update section ("-版本号-【"…"】-版本号-" and so on, the log between the first two
// "-日志-"); the file and advertisement lines found by their patterns (notice_lines.h).
#include <string_view>

#include "remote/notice_record.h"

namespace qx {

// Reads noteText into record. The note text is replaced and the lists emptied by every
// read; the update fields are replaced only when at least one section is found, so a note
// without sections keeps the fields of an earlier read. The lists are read only when all
// seven fields are set; true exactly then (also when no line matched).
bool ParseNotice(std::string_view noteText, NoticeRecord& record);

}  // namespace qx
