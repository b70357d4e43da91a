#include "engine/data_cleaning.h"

#include <array>

#include "common/profile/profile_file.h"
#include "common/ui/ui_port.h"
#include "engine/cleaning_actions.h"
#include "engine/engine_family.h"

namespace qx {
namespace {

using enum CleanAction;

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

void RunStep(const CleanStep& step, const std::string& path, int family) {
  switch (step.action) {
    case kEmptyFolder:
      return EmptyFolder(path);
    case kDeleteDataFiles:
      DeleteMatchingFiles(path, kDataFilePatterns);
      return;
    case kTruncate:
      return TruncateFile(path);
    case kTruncateSiegeLists:
      return TruncateFilesNamed(path, kSiegeListName);
    case kResetGlobals:
      ResetGlobalValues(path, GlobalValueCount(family));
      return;
  }
}

}  // namespace

std::vector<CleanStep> CleanStepsOf(int family) {
  std::vector<CleanStep> steps;
  if (family < 0 || family > 9) return steps;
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
  items.reserve(static_cast<std::size_t>(count) * 2);
  for (int n = 0; n < count; ++n) {
    items.push_back({"Setup", "GlobalVal" + std::to_string(n), "0"});
    items.push_back({"Setup", "GlobalStrVal" + std::to_string(n), ""});
  }
  return WriteItems(file, items);
}

void RunCleanSteps(const std::string& serverRoot, int family) {
  for (const CleanStep& step : CleanStepsOf(family)) RunStep(step, serverRoot + std::string(step.path), family);
}

bool CleanData(const std::string& serverRoot, int family, UiPort& ui) {
  if (serverRoot.empty()) return false;
  if (!ui.AskYesNo("是否清理【" + serverRoot + "】数据", "清理数据")) return false;
  RunCleanSteps(serverRoot, family);
  ui.ShowNotice("完成");
  return true;
}

}  // namespace qx
