/*
 * Reads and writes the guide file: text is kept as UTF-8 in memory and written as GBK by
 * WriteGuide, while reading goes through ReadTextFile and AllLines. Edits re-read the whole file,
 * change the line list, join it with CR LF, drop blank lines and write it back, so each add or
 * delete works on the file as it is now, not on the entries shown.
 */
#include "dirs/guide_file.h"

#include <array>
#include <utility>

#include "common/files/file_ops.h"
#include "common/filesys/path_names.h"
#include "common/text/blank_lines.h"
#include "common/text/gbk.h"
#include "common/text/text_file.h"
#include "common/text/text_lines.h"
#include "common/text/text_no_case.h"
#include "common/ui/ui_port.h"
#include "tool/write_failures.h"

namespace qx {
namespace {

// Their order is the order of the default file's lines.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kDefaultEntries{{
    {"QM脚本", "Mir200\\Envir\\MapQuest_def\\QManage.txt"},
    {"QF脚本", "Mir200\\Envir\\Market_def\\QFunction-0.txt"},
    {"机器人配置", "Mir200\\Envir\\Robot_def\\【机器人】.txt"},
    {"机器人脚本", "Mir200\\Envir\\Robot_def\\RobotManage.txt"},
    {"管理员列表", "Mir200\\Envir\\AdminList.txt"},
    {"刷怪列表", "Mir200\\Envir\\MonGen.txt"},
    {"NPC列表", "Mir200\\Envir\\MerChant.txt"},
    {"地图列表", "Mir200\\Envir\\MapInfo.txt"},
    {"Mir200目录", "Mir200"},
    {"Envir目录", "Mir200\\Envir"},
    {"MapQuest_def", "Mir200\\Envir\\MapQuest_def"},
    {"Market_def", "Mir200\\Envir\\Market_def"},
    {"QuestDiary", "Mir200\\Envir\\QuestDiary"},
    {"爆率目录", "Mir200\\Envir\\MonItems"},
    {"机器人目录", "Mir200\\Envir\\Robot_def"},
}};

bool WriteGuide(const std::string& toolDir, const std::string& text) {
  return WriteBytes(GuideFilePath(toolDir), Utf8ToGbk(text));
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string GuideFilePath(const std::string& toolDir) { return JoinPath(toolDir, kGuideFileName); }

std::string DefaultGuideText() {
  std::string text;
  for (const auto& [name, path] : kDefaultEntries)
    text.append(text.empty() ? "" : "\r\n").append(name).append("=").append(path);
  return text;
}

bool WriteDefaultGuideWhenMissing(const std::string& toolDir) {
  // An existing file is never rewritten and counts as success.
  return FileExists(GuideFilePath(toolDir)) || WriteGuide(toolDir, DefaultGuideText());
}

GuideEntry ParseGuideLine(std::string_view line, int number) {
  GuideEntry entry{number, std::string(line), {}, {}};
  const std::size_t equals = line.find('=');
  // Exactly one '=' splits: "a=b" gives name "a", path "b"; "=b" gives an empty name; "a=b=c" is
  // taken whole as the path.
  if (equals != std::string_view::npos && line.find('=', equals + 1) == std::string_view::npos) {
    entry.name = std::string(line.substr(0, equals));
    entry.path = std::string(line.substr(equals + 1));
  } else {
    entry.path = entry.text;
    entry.name = FileNameOf(line);
  }
  return entry;
}

std::vector<GuideEntry> ReadGuide(const std::string& toolDir) {
  std::vector<GuideEntry> entries;
  const std::vector<std::string> lines = AllLines(ReadTextFile(GuideFilePath(toolDir)));
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty()) entries.push_back(ParseGuideLine(lines[i], static_cast<int>(i) + 1));
  return entries;
}

GuideIcon GuideIconOf(std::string_view path) {
  const std::string name = FileNameOf(path);
  // Only the file name decides folder; the extension tests below look at the whole path, so
  // "x.txt.bak" counts as text.
  if (name.find('.') == std::string::npos) return GuideIcon::kFolder;
  const std::string folded = FoldUtf8Case(path);
  if (folded.find(".txt") != std::string::npos) return GuideIcon::kText;
  if (folded.find(".ini") != std::string::npos) return GuideIcon::kIni;
  return GuideIcon::kOther;
}

std::string StoredGuidePath(std::string_view dropped) {
  // mark + 1 drops the backslash: "D:\Srv\Mir200\Envir" is kept as "Mir200\Envir".
  const std::size_t mark = FindNoCase(dropped, "\\Mir200");
  return mark == std::string::npos ? std::string(dropped) : std::string(dropped.substr(mark + 1));
}

bool AddGuideEntry(const std::string& toolDir, const std::string& dropped, UiPort& ui) {
  const std::optional<std::string> answer = ui.AskText(std::string(kGuideNamePrompt), FileNameOf(dropped));
  // Cancel or an empty name ends it with no notice.
  if (!answer || answer->empty()) return false;
  const std::string& name = *answer;
  if (name.find('=') != std::string::npos || HasLineBreak(name)) {
    ui.ShowNotice(std::string(kGuideNameWithEquals));
    return false;
  }
  const std::string stored = StoredGuidePath(dropped);
  // The file is written in GBK, so text GBK cannot hold would be lost on writing.
  if (!HoldsInGbk(name) || !HoldsInGbk(stored) || HasLineBreak(stored)) {
    ui.ShowNotice(std::string(kGuideNotInGbk) + name + "=" + stored);
    return false;
  }
  // Line by line, so a file with LF-only line ends comes back with CR LF throughout.
  std::vector<std::string> lines = AllLines(ReadTextFile(GuideFilePath(toolDir)));
  lines.push_back(name + "=" + stored);
  // Blank lines are cleaned after joining, so empty lines already in the file go too.
  if (WriteGuide(toolDir, RemoveBlankLines(JoinedWithCrLf(lines)))) return true;
  ui.ShowNotice(WriteFailureNotice({GuideFilePath(toolDir)}));
  return false;
}

GuideDelete DeleteGuideLine(const std::string& toolDir, int line, const std::string& text) {
  std::vector<std::string> lines = AllLines(ReadTextFile(GuideFilePath(toolDir)));
  // The line must still hold the text read when the page showed it; a line number past the end, or
  // any change, gives kChanged.
  if (line < 1 || line > static_cast<int>(lines.size()) || lines[static_cast<std::size_t>(line) - 1] != text)
    return GuideDelete::kChanged;
  lines.erase(lines.begin() + (line - 1));
  return WriteGuide(toolDir, RemoveBlankLines(JoinedWithCrLf(lines))) ? GuideDelete::kDeleted : GuideDelete::kNotWritten;
}

}  // namespace qx
