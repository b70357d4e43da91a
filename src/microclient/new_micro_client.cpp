/*
 * Runs the 新建微端 wizard. It lists drive items and ToolDir packages, turns the typed name into a
 * folder strictly below the chosen item, makes that folder, and copies the launcher's package
 * lists into it. After the caller's extraction it either registers the folder or removes what it
 * made. PrepareCreation refuses before creating anything, recording in CreationPlan the outermost
 * folder it created. Because of this, AbandonCreation (called by FinishCreation on a failed
 * extraction) deletes only folders this run added. The plan is the only state carried between
 * preparation, extraction and finish.
 */
#include "microclient/new_micro_client.h"

#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/list_files.h"
#include "common/filesys/path_names.h"
#include "common/paths/folder_relation.h"
#include "common/text/gbk.h"
#include "common/text/text_no_case.h"
#include "common/ui/ui_port.h"
#include "engine/version_paths.h"

namespace qx {
namespace {

constexpr std::string_view kJpkList = "JpkList.TXT";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Strips every trailing "\" or "/", so "D:\a\\" gives "D:\a".
std::string WithoutTrailing(std::string folder) {
  while (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();
  return folder;
}

// Every "\\" replaced by "\", as the path is shown when it is refused.
std::string CollapsedDoubles(std::string text) {
  // Searching again from the erase position collapses longer runs too: three backslashes become
  // one.
  for (std::size_t at = text.find("\\\\"); at != std::string::npos; at = text.find("\\\\", at)) text.erase(at, 1);
  return text;
}

// The outermost folder of P's chain below item that does not exist yet; empty when P exists.
std::string FirstMissingFolder(const std::string& item, const std::string& folder) {
  if (FileExists(folder)) return {};
  // Item ends in a separator, as NewFolderPath requires, so dropping its last character gives the
  // 【微端】 folder itself.
  std::string path = item.substr(0, item.size() - 1);  // without its trailing "\"
  if (!FileExists(path)) return path;
  // Tests each prefix of folder ending at a "\" past the item. For item "D:\【微端】\" and folder
  // "D:\【微端】\a\b", where only 【微端】 exists, this returns "D:\【微端】\a".
  for (std::size_t at = item.size(); at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '\\') continue;
    path = folder.substr(0, at);
    if (!FileExists(path)) return path;
  }
  return folder;
}

}  // namespace

std::vector<std::string> WizardDriveItems(const std::vector<DriveInfo>& drives) {
  std::vector<std::string> items;
  for (const DriveInfo& drive : drives) {
    // Uses only the first two characters of the name ("X:"), followed by kMicroFolderMark.
    if (HoldsFolders(drive.kind) && drive.name.size() >= 2)
      items.push_back(drive.name.substr(0, 2) + std::string(kMicroFolderMark));
  }
  return items;
}

std::vector<std::string> MicroPackages(const std::string& toolDir) {
  return ListFiles(toolDir, kPackagePattern, false, false, false);
}

void OpenNewMicroWizard(NewMicroPage& page, const std::vector<DriveInfo>& drives, const std::string& toolDir) {
  page.盘符.items = WizardDriveItems(drives);
  page.盘符.text = page.盘符.items.empty() ? std::string() : page.盘符.items.front();
  page.微端包.items = MicroPackages(toolDir);
  page.微端包.text = page.微端包.items.empty() ? std::string() : page.微端包.items.front();
}

std::optional<std::string> NewFolderPath(std::string_view item, std::string_view name, const LocalDateTime& today) {
  const bool driveItem = IsDrivePath(item) && IsSeparator(item.back());
  const std::string text = name.empty() ? DateText(today) : std::string(name);
  // A ':' would let the name name another drive.
  if (!driveItem || text.find(':') != std::string::npos) return std::nullopt;
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The <= keeps the loop going for a trailing empty part, which is skipped. "a//b/../c" gives
  // parts a and c.
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string part = text.substr(start, end - start);
    if (part == "..") {
      // ".." with no part left would climb to the item or above it.
      if (parts.empty()) return std::nullopt;  // above the drive item
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      if (!IsPlainFileName(part) || !HoldsInGbk(part)) return std::nullopt;  // stored as GBK later
      parts.push_back(part);
    }
    start = end + 1;
  }
  // Names such as "." or "a/.." leave no part, and that path would be the item itself.
  if (parts.empty()) return std::nullopt;  // the drive item itself
  std::string folder(item);
  // item already ends in a separator, so only the parts between are joined with "\".
  for (std::size_t i = 0; i < parts.size(); ++i) folder += (i ? "\\" : "") + parts[i];
  return folder;
}

std::vector<std::pair<std::string, std::string>> PakListCopies(const std::string& list, const std::string& folder) {
  const std::string base = WithoutTrailing(folder);
  // The match searches the whole path. Each sibling source is made by replacing every JpkList.TXT
  // occurrence in the path, in any letter case.
  if (FindNoCase(list, kJpkList) == std::string::npos) return {{list, base + "\\PAK.TXT"}};
  std::vector<std::pair<std::string, std::string>> copies{{list, base + "\\JpkList.TXT"}};
  for (std::string_view other : {"MapList.TXT", "WavList.TXT", "WzlList.TXT"})
    copies.emplace_back(ReplaceAllNoCase(list, kJpkList, other), base + "\\" + std::string(other));
  return copies;
}

std::vector<std::string> CopyPakLists(const std::string& list, const std::string& folder) {
  std::vector<std::string> failed;
  for (const auto& [source, destination] : PakListCopies(list, folder))
    NoteWriteFailure(failed, WriteBytes(destination, ReadBytes(source)), destination);
  return failed;
}

std::optional<CreationPlan> PrepareCreation(NewMicroPage& page, const std::string& toolDir, const LocalDateTime& today,
                                            UiPort& ui) {
  if (page.需PAK && !FileExists(page.PAK)) {
    ui.MessageBox(page.PAK, std::string(kPakMissingTitle));
    return std::nullopt;
  }
  // The date is stored back so that later messages show what was used.
  if (page.路径.empty()) page.路径 = DateText(today);
  std::optional<std::string> folder = NewFolderPath(page.盘符.text, page.路径, today);
  // Strictly below the item by the folders it reaches, not only by its text: a link below
  // 【微端】 may lead anywhere.
  if (folder && !IsInsideFolder(*folder, page.盘符.text)) folder.reset();
  if (!folder) {
    // Shows the item and name as typed, with doubled backslashes collapsed.
    ui.MessageBox(CollapsedDoubles(page.盘符.text + page.路径), std::string(kBadPathTitle));
    return std::nullopt;
  }
  CreationPlan plan;
  plan.folder = *folder;
  plan.package = toolDir + "\\" + page.微端包.text;
  if (page.微端包.text.empty() || !FileExists(plan.package) || IsFolder(plan.package)) {
    ui.MessageBox(plan.package, std::string(kPackageMissingTitle));
    return std::nullopt;
  }
  // Must run before MakeFolderPath, while it can still tell which folders are missing.
  plan.madeFolder = FirstMissingFolder(page.盘符.text, plan.folder);
  if (!MakeFolderPath(plan.folder)) {
    ui.MessageBox(plan.folder, std::string(kFolderFailedTitle));
    return std::nullopt;
  }
  if (page.需PAK) plan.failedLists = CopyPakLists(page.PAK, plan.folder);
  return plan;
}

void AbandonCreation(const CreationPlan& plan) {
  // An empty madeFolder means P already existed, so nothing is deleted.
  if (!plan.madeFolder.empty()) DeleteFolderTree(plan.madeFolder);
}

bool FinishCreation(const CreationPlan& plan, const ExtractResult& result, UiPort& ui,
                    const std::function<bool(const std::string&)>& registerFolder) {
  if (!result.ok) {
    AbandonCreation(plan);
    std::string text = plan.package;
    if (!result.message.empty()) text += "\r\n" + result.message;
    ui.MessageBox(text, std::string(kExtractFailedTitle));
    return false;
  }
  // When registration fails, false is returned with no message, and the extracted folder stays.
  if (!registerFolder(plan.folder + "\\")) return false;
  ui.MessageBox(plan.failedLists.empty() ? std::string(kDoneText) : WriteFailureNotice(plan.failedLists),
                std::string(kWizardTitle));
  return true;
}

bool CreateMicroClient(NewMicroPage& page, const std::string& toolDir, const LocalDateTime& today,
                       ArchiveTool& archives, UiPort& ui, const std::function<bool(const std::string&)>& registerFolder,
                       const StopToken* stop) {
  const std::optional<CreationPlan> plan = PrepareCreation(page, toolDir, today, ui);
  // Short-circuits, so a refused preparation never reaches the extraction.
  return plan && FinishCreation(*plan, archives.Extract(plan->Request(stop)), ui, registerFolder);
}

}  // namespace qx
