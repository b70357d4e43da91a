#pragma once
// The file and advertisement lines of the notice. Each is found as a regular expression
// search for every match of its pattern would find it, leftmost match first and each group
// as long as it can be:
//   files           -文件-【(\S+)】-【(\S+)】-更新-【(\S+)】-【(\S+)】-
//   advertisements  -标题-(\S+)-(\S+)-链接-
// but without backtracking: a match holds no blank, so each run of non-blank characters is
// searched on its own, in time linear in its length. No line, however it is malformed, can
// make the search give up and cost the lines after it their entries.
#include <string_view>
#include <vector>

#include "remote/notice_record.h"

namespace qx {

// Every file line of the file section, in order.
std::vector<NoticeFile> FindFileLines(std::string_view section);

// Every advertisement line of the advertisement section, in order.
std::vector<NoticeAd> FindAdLines(std::string_view section);

}  // namespace qx
