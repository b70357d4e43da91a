/*
 * Builds plan steps that rewrite the list files a patching launcher reads. MapListText turns the
 * server's *.map files into client paths. RewrittenResourceList puts the client or patch folder in
 * front of each line's resource tail. PlanMapList and PlanResourceLists queue the results on the
 * LauncherPlan. The latter reads a list from the plan's pending text before the file on disk, so a
 * list the same plan already writes is rewritten from its new content.
 */
#include "launcher/resource_lists.h"

#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/list_files.h"
#include "common/paths/host_path.h"
#include "common/regex/regex_matcher.h"
#include "common/text/text_file.h"
#include "common/text/text_no_case.h"
#include "launcher/launcher_actions.h"

namespace qx {
namespace {

// A whole line up to its last resource folder (group 1 keeps the tail from it on).
constexpr std::string_view kResourceLinePattern = ".*((data|Graphics\\\\Human|Graphics\\\\Weapon)\\\\.*)";
// The trailing "|" is part of the match, so only that exact Pak entry is moved back.
constexpr std::string_view kLauncherPak = "Data\\NewopUI.Pak|";

// These two lists get the client folder alone, without the patch folder.
bool ClientOnly(std::string_view name) { return name == "wzl.txt" || name == "wil.txt"; }

}  // namespace

std::optional<std::string> MapListText(const std::string& patch, const std::string& clientFolder,
                                       const std::string& serverRoot) {
  // Without a server root, or without its Map folder, there is no list, and PlanMapList writes
  // nothing.
  if (serverRoot.empty()) return std::nullopt;
  const std::string mapFolder = serverRoot + "Mir200\\Map\\";
  if (!IsFolder(mapFolder)) return std::nullopt;
  // A name is one line whatever blanks it holds.
  const std::string prefix =
      (clientFolder.empty() ? std::string(kDefaultClientFolder) : clientFolder) + patch + "\\Map\\";
  std::string text;
  for (const std::string& name : ListFiles(mapFolder, "*.map", false, false, false))
    text += (text.empty() ? "" : "\r\n") + prefix + name;
  // A Map folder with no .map files gives an empty text, not nullopt, so an empty Map.txt is still
  // written.
  return text;
}

std::optional<std::string> RewrittenResourceList(std::string_view name, std::string_view text, const std::string& patch,
                                                 const std::string& clientFolder, ResourceListForm form) {
  RegexMatcher matcher;
  // A list with no resource line at all is left alone.
  if (!matcher.Run(kResourceLinePattern, text, false, false, true) || matcher.MatchCount() == 0) return std::nullopt;
  // E.g. "D:\Mir\" + "P" gives "D:\Mir\P\".
  const std::string patchFolder = WithTrailingBackslash(clientFolder + patch);
  const std::string& lead = ClientOnly(name) ? clientFolder : patchFolder;
  // The greedy ".*" before the group makes group 1 start at the last resource folder, so
  // "x\data\a.wil" with lead "D:\Mir\P\" becomes "D:\Mir\P\data\a.wil".
  std::string rewritten = matcher.ReplaceEach([&](int match) { return lead + matcher.GroupText(match, 1); });
  // In GOM form the NewopUI entry gets the patch folder taken back out.
  if (name == "Pak.txt" && form == ResourceListForm::kGom)
    rewritten =
        ReplaceAllNoCase(rewritten, patchFolder + std::string(kLauncherPak), clientFolder + std::string(kLauncherPak));
  return rewritten;
}

void PlanMapList(const std::string& patch, const std::string& clientFolder, const std::string& serverRoot,
                 const std::string& target, LauncherPlan& plan) {
  if (const std::optional<std::string> text = MapListText(patch, clientFolder, serverRoot))
    plan.WriteFile(target + "Map.txt", *text);
}

void PlanResourceLists(const std::string& patch, const std::string& clientFolder, const std::string& planFolder,
                       const std::string& target, ResourceListForm form, LauncherPlan& plan) {
  for (const std::string_view name : kResourceListNames) {
    const std::string file = target + std::string(name);
    // Text already planned in this run comes first.
    std::optional<std::string> text = plan.PlannedText(file);
    if (!text) {
      std::string bytes;
      // A list that is neither planned nor on disk is skipped.
      if (!ReadBytesChecked(planFolder + file, bytes)) continue;  // never created
      text = DecodeTextBytes(bytes);
    }
    // A list without matching lines gets no step.
    if (std::optional<std::string> rewritten = RewrittenResourceList(name, *text, patch, clientFolder, form))
      plan.WriteFile(file, std::move(*rewritten));
  }
}

}  // namespace qx
