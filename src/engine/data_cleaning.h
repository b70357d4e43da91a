#pragma once
// Clean data (引擎_配置_清理数据): wipes the test data of a server before it opens
// (accounts, characters, guilds, market data, castle registrations, global variables,
// logs), with the actions of the engine family, after a Yes/No question.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class UiPort;

enum class CleanAction { kEmptyFolder, kDeleteDataFiles, kTruncate, kTruncateSiegeLists, kResetGlobals };

// One step of the cleaning table: what it does, the path below ServerRoot and the
// families it runs for ("012" = 老GOM, GEE系 and 新GOM).
struct CleanStep {
  CleanAction action;
  std::string_view path;
  std::string_view families;
};

// The steps of the family, in the order they run; none for 996PC.
std::vector<CleanStep> CleanStepsOf(int family);

// The numbers of the global variables the family resets: 0 to 499 for 老GOM, 0 to 999
// for GEE系 and 新GOM, none otherwise.
int GlobalValueCount(int family);

// Writes, in section Setup of the file, GlobalVal<n>=0 and then GlobalStrVal<n>= (empty)
// for n from 0 to count - 1, in one pass. False when the file could not be written.
bool ResetGlobalValues(const std::string& file, int count);

// Runs the family's steps under serverRoot without asking. A folder or file of a step
// that is reached through a symbolic link below serverRoot is left alone. Missing folders
// are skipped. The paths that stayed as they were (linked, read-only, in use, unreadable
// folders), in the order met.
std::vector<std::string> RunCleanSteps(const std::string& serverRoot, int family);

// "以下文件无法清理：" and the first ten paths joined by "、" (then "等" + count + "个").
std::string CleanFailureNotice(const std::vector<std::string>& failed);

// The button: nothing without a ServerRoot; asks "是否清理【" + ServerRoot + "】数据" and
// stops unless the answer is Yes; runs the family's steps; then shows "完成" (also when
// the family has none), or CleanFailureNotice when something stayed. True when the steps
// ran and everything was cleaned.
bool CleanData(const std::string& serverRoot, int family, UiPort& ui);

}  // namespace qx
