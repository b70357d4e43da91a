#pragma once
// Creating a micro-client with the wizard 新建微端: a package of ToolDir extracted into a
// new folder below X:\【微端】\, the launcher's package lists copied into it, and the
// folder registered. The checks and copies run on the user-interface thread; the
// extraction may run on a worker between PrepareCreation and FinishCreation.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/archive_tool.h"
#include "common/platform/clock.h"
#include "common/platform/machine.h"
#include "microclient/new_micro_page.h"

namespace qx {

class UiPort;

inline constexpr std::string_view kPakMissingTitle = "PAK不存在";
inline constexpr std::string_view kBadPathTitle = "路径不规范，禁止在根目录";
inline constexpr std::string_view kPackageMissingTitle = "解压文件缺失";
inline constexpr std::string_view kFolderFailedTitle = "无法创建目录";
inline constexpr std::string_view kExtractFailedTitle = "解压失败";
inline constexpr std::string_view kDoneText = "完成";

// One item per removable, fixed, network or optical drive, in the order given: "X:\【微端】\".
std::vector<std::string> WizardDriveItems(const std::vector<DriveInfo>& drives);

// The names of ToolDir's files matching "微端_*.zip" (letter case ignored), in name order.
std::vector<std::string> MicroPackages(const std::string& toolDir);

// Window created: the drive items with the first selected, the packages with the first.
void OpenNewMicroWizard(NewMicroPage& page, const std::vector<DriveInfo>& drives, const std::string& toolDir);

// The folder P for a drive item and a name: an empty name is today's date ("2026-12-11");
// "\\" and "/" runs count as one separator; "." and ".." are resolved. nullopt when the name
// has a drive or a character no file name holds, or P would not lie strictly below item.
std::optional<std::string> NewFolderPath(std::string_view item, std::string_view name, const LocalDateTime& today);

// The lists a package list K is copied to in P: a JpkList.TXT (letter case ignored) with
// its MapList, WavList and WzlList beside it go to the four list names, anything else to
// PAK.TXT. Pairs of (source, destination).
std::vector<std::pair<std::string, std::string>> PakListCopies(const std::string& list, const std::string& folder);

// Copies byte for byte (a missing source gives an empty file); the destinations that could
// not be written.
std::vector<std::string> CopyPakLists(const std::string& list, const std::string& folder);

// What PrepareCreation leaves for the extraction and FinishCreation.
struct CreationPlan {
  std::string folder;       // P, without a trailing "\"
  std::string package;      // Z
  std::string madeFolder;   // the outermost folder this creation made; empty: P existed
  std::vector<std::string> failedLists;
  ExtractRequest Request(const StopToken* stop = nullptr) const { return {package, folder, "X -Y", {}, {}, stop}; }
};

// Steps up to the extraction, each refusal a message box that stops before anything is
// written: "PAK不存在", "路径不规范，禁止在根目录" (also when P, its links resolved, would
// not lie strictly below the drive item), "解压文件缺失"; the folder made (a
// failure is told, "无法创建目录"), the lists copied. page.路径 becomes the date when empty.
std::optional<CreationPlan> PrepareCreation(NewMicroPage& page, const std::string& toolDir, const LocalDateTime& today,
                                            UiPort& ui);

// After the extraction: a failure is told in a box titled "解压失败" naming the package,
// a folder this creation made is removed again, nothing is registered. Otherwise
// registerFolder(P + "\") adds it to the list; when that worked, a list that could not be
// copied is told, else "完成". True when registered.
bool FinishCreation(const CreationPlan& plan, const ExtractResult& result, UiPort& ui,
                    const std::function<bool(const std::string&)>& registerFolder);

// Removes the folder this creation made (a failed or stopped extraction), telling nothing.
void AbandonCreation(const CreationPlan& plan);

// The three steps in a row, for callers without a worker; stop, when given, can end the
// extraction (which then fails and removes what it made).
bool CreateMicroClient(NewMicroPage& page, const std::string& toolDir, const LocalDateTime& today,
                       ArchiveTool& archives, UiPort& ui, const std::function<bool(const std::string&)>& registerFolder,
                       const StopToken* stop = nullptr);

}  // namespace qx
