#pragma once
// 删除exedll: every .exe and .dll below a server folder deleted and the read-only flags
// cleared, in one native walk (no script, no shell), after the guards and a question.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/home_task.h"

namespace qx {

class UiPort;
struct EnginePage;

struct StripResult {
  std::int64_t deleted = 0;
  std::vector<std::string> failed;    // entries that could not be deleted or entered, relative, "/" separated
  std::vector<std::string> readOnly;  // entries whose read-only flag could not be cleared, the same way
  bool stopped = false;             // a stop was asked before the walk ended
};

// Below the host folder (not the folder itself): every file whose name ends in .exe or
// .dll (any letter case) is deleted; every file and folder without the owner write right
// (the read-only attribute) gets it. Links are never followed: one named like a program
// is removed itself, and linked folders are not entered. progress hears the count of
// deleted files now and then; the walk ends early when stop is asked.
StripResult StripExecutables(const std::string& hostFolder, const std::function<void(std::int64_t)>& progress = {},
                             const StopToken* stop = nullptr);

// The notice for entries that could not be deleted, each as serverRoot + its path.
std::string DeleteFailureNotice(const std::string& serverRoot, const std::vector<std::string>& failed);

// The notice for entries that kept their read-only flag: "以下文件无法清除只读属性：…".
std::string ReadOnlyFailureNotice(const std::string& serverRoot, const std::vector<std::string>& kept);

// The "删除exedll" item: refuses a drive root and a folder without Mir200\M2Server.exe,
// asks "是否删除【" + ServerRoot + "】下所有exe和dll", and gives the task that strips the
// whole server folder (its launcher folder with it; a launcher folder elsewhere is left
// alone, which the task's notice says). nullopt when refused or not confirmed.
std::optional<HomeTask> PrepareRemoveExecutables(const EnginePage& page, UiPort& ui);

}  // namespace qx
