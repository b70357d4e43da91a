#pragma once
// The directory guide QX引导列表.TXT in ToolDir: one entry per line, "name=path" or a bare
// path named by its file name; paths without ":\" are relative to an installation.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class UiPort;

inline constexpr std::string_view kGuideFileName = "QX引导列表.TXT";
inline constexpr std::string_view kGuideEmptyText = "支持自定义，拖入文件或目录即可";
inline constexpr std::string_view kGuideNamePrompt = "输入保存的名称";
inline constexpr std::string_view kGuideNameWithEquals = "名称不能含有“=”";
inline constexpr std::string_view kGuideNotInGbk = "名称或路径含有GBK无法保存的字符：";
inline constexpr std::string_view kGuideLineChanged = "引导列表已被修改，请重新选择";

std::string GuideFilePath(const std::string& toolDir);

// The 15 entries a new guide starts with, lines joined by CR LF, no break after the last.
std::string DefaultGuideText();

// Writes the default guide (GBK) when the file is missing; false when it could not be.
bool WriteDefaultGuideWhenMissing(const std::string& toolDir);

struct GuideEntry {
  int line = 0;      // from 1, the line of the file
  std::string text;  // the whole line
  std::string name;  // shown
  std::string path;  // opened
};

// "name=path" when the line splits at "=" into exactly two parts; else the whole line is
// the path and its file name (with extension) the name.
GuideEntry ParseGuideLine(std::string_view line, int number);

// The entries of the file (GBK or UTF-8), lines split at line breaks; empty lines are
// none but keep their number. Empty when the file is missing.
std::vector<GuideEntry> ReadGuide(const std::string& toolDir);

enum class GuideIcon { kFolder, kText, kIni, kOther };

// No extension: a folder; else ".txt" or ".ini" anywhere in the path (any case), else other.
GuideIcon GuideIconOf(std::string_view path);

// The path kept for a dropped one: from "MIR200" on (any case) when it holds "\MIR200",
// so it becomes relative to an installation; else the whole path.
std::string StoredGuidePath(std::string_view dropped);

// A path dropped on the guide: asks "输入保存的名称" (the file name proposed); an empty
// answer ends it; a name with "=" or a line break, or text GBK cannot hold, is refused with
// a notice. The line is appended, blank lines cleaned and the file replaced atomically in
// GBK. True when the guide changed; a failed write is told ("以下文件无法写入：…").
bool AddGuideEntry(const std::string& toolDir, const std::string& dropped, UiPort& ui);

enum class GuideDelete { kDeleted, kChanged, kNotWritten };

// Deletes line `line` only when it still reads `text` (else kChanged and nothing is
// written); the other lines stay as they were, blank lines cleaned.
GuideDelete DeleteGuideLine(const std::string& toolDir, int line, const std::string& text);

}  // namespace qx
