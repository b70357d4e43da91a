/*
 * Cleans a server's data by running a fixed table of steps under the server root, choosing the
 * steps by the family's digit. CleanStepsOf filters the table, and RunCleanSteps joins each step's
 * path to the root. A step whose path is reached through a link is recorded as failed; every other
 * step goes to RunStep, which calls the cleaning actions. All paths left as they were collect in
 * one list, which CleanData turns into the final notice after a Yes answer.
 */
#include "engine/data_cleaning.h"

#include <algorithm>
#include <array>

#include "common/filesys/folder_ops.h"
#include "common/filesys/path_names.h"
#include "common/paths/folder_relation.h"
#include "common/profile/profile_file.h"
#include "common/ui/ui_port.h"
#include "engine/cleaning_actions.h"
#include "engine/engine_family.h"

namespace qx {
namespace {

using enum CleanAction;

// Each families string lists the family numbers as digits. No entry contains '3', so 996PC gets no
// steps.
constexpr std::array<CleanStep, 18> kCleanSteps = {{
    {kEmptyFolder, "DBServer\\FDB\\", "012"},
    {kEmptyFolder, "LoginSrv\\IDDB\\", "012"},
    {kEmptyFolder, "Mir200\\M2Data\\", "1"},
    {kDeleteDataFiles, "Mir200\\Envir\\UserData\\", "02"},
    {kEmptyFolder, "Mir200\\Envir\\Market_Prices\\", "012"},
    {kEmptyFolder, "Mir200\\Envir\\Market_saved\\", "012"},
    {kEmptyFolder, "Mir200\\Envir\\Market_Upg\\", "012"},
    {kEmptyFolder, "Mir200\\Envir\\Nations\\", "1"},
    {kEmptyFolder, "Mir200\\Envir\\Npc_Data\\", "1"},
    {kEmptyFolder, "Mir200\\Envir\\MasterNo\\", "1"},
    {kEmptyFolder, "Mir200\\Log\\", "012"},
    {kEmptyFolder, "Mir200\\ConLog\\", "02"},
    {kEmptyFolder, "DBServer\\Log\\", "012"},
    {kEmptyFolder, "LogServer\\BaseDir\\", "012"},
    {kEmptyFolder, "Mir200\\GuildBase\\Guilds\\", "012"},
    {kTruncate, "Mir200\\GuildBase\\GuildList.txt", "012"},
    {kTruncateSiegeLists, "Mir200\\Castle\\", "012"},
    {kResetGlobals, "Mir200\\GlobalVal.ini", "012"},
}};

constexpr std::string_view kDataFilePatterns = "*.dat|*.db";
constexpr std::string_view kSiegeListName = "AttackSabukWall.txt";

// For example, with 12 failures the notice names ten paths, then adds "等12个".
constexpr std::size_t kNamedFailures = 10;  // paths the notice names before "等"

// Runs one step on path; what stayed as it was is appended to failed.
void RunStep(const CleanStep& step, const std::string& path, int family, std::vector<std::string>& failed) {
  switch (step.action) {
    case kEmptyFolder:
      if (!EmptyFolder(path)) failed.push_back(path);
      return;
    case kDeleteDataFiles:
      // Paths of files that stayed are appended straight to failed; the returned deletion count is
      // not used.
      DeleteMatchingFiles(path, kDataFilePatterns, &failed);
      return;
    case kTruncate:
      if (!TruncateFile(path)) failed.push_back(path);
      return;
    case kTruncateSiegeLists:
      for (std::string& kept : TruncateFilesNamed(path, kSiegeListName)) failed.push_back(std::move(kept));
      return;
    case kResetGlobals:
      // A missing parent folder skips the step and is not counted as a failure. A family with no
      // global values also passes, because a count of 0 returns true.
      if (IsFolder(ParentFolderOf(path)) && !ResetGlobalValues(path, GlobalValueCount(family))) failed.push_back(path);
      return;
  }
}

}  // namespace

std::vector<CleanStep> CleanStepsOf(int family) {
  std::vector<CleanStep> steps;
  // Only 0 to 9 map to a single digit; any other value gives no steps.
  if (family < 0 || family > 9) return steps;
  // For example, family 2 becomes '2', which matches the entries "012" and "02".
  const char digit = static_cast<char>('0' + family);
  for (const CleanStep& step : kCleanSteps)
    if (step.families.find(digit) != std::string_view::npos) steps.push_back(step);
  return steps;
}

int GlobalValueCount(int family) {
  if (family == kOldGom) return 500;
  if (family == kGee || family == kNewGom) return 1000;
  return 0;
}

bool ResetGlobalValues(const std::string& file, int count) {
  if (count <= 0) return true;
  std::vector<ProfileItem> items;
  // Two items per number, so a count of 1000 writes 2000 items.
  items.reserve(static_cast<std::size_t>(count) * 2);
  for (int n = 0; n < count; ++n) {
    items.push_back({"Setup", "GlobalVal" + std::to_string(n), "0"});
    items.push_back({"Setup", "GlobalStrVal" + std::to_string(n), ""});
  }
  return WriteItems(file, items);
}

std::vector<std::string> RunCleanSteps(const std::string& serverRoot, int family) {
  std::vector<std::string> failed;
  for (const CleanStep& step : CleanStepsOf(family)) {
    const std::string path = serverRoot + std::string(step.path);
    // A folder or file reached through a link lies elsewhere (another server, shared data):
    // it is left alone and named.
    if (ReachedThroughLink(serverRoot, path))
      failed.push_back(path);
    else
      RunStep(step, path, family, failed);
  }
  return failed;
}

std::string CleanFailureNotice(const std::vector<std::string>& failed) {
  std::string text = "以下文件无法清理：";
  // "、" goes before every name except the first.
  for (std::size_t i = 0; i < std::min(failed.size(), kNamedFailures); ++i) text += (i ? "、" : "") + failed[i];
  if (failed.size() > kNamedFailures) text += "等" + std::to_string(failed.size()) + "个";
  return text;
}

bool CleanData(const std::string& serverRoot, int family, UiPort& ui) {
  // Without a root, it returns false and asks nothing.
  if (serverRoot.empty()) return false;
  if (!ui.AskYesNo("是否清理【" + serverRoot + "】数据", "清理数据")) return false;
  const std::vector<std::string> failed = RunCleanSteps(serverRoot, family);
  ui.ShowNotice(failed.empty() ? "完成" : CleanFailureNotice(failed));
  // True also when the family has no steps, since nothing failed.
  return failed.empty();
}

}  // namespace qx
