#pragma once
// What a launcher write does, as data: an ordered list of actions on the files of one
// folder (item writes, section removals, copies in, removals, whole-file writes), the
// notices to show on the way, or a refusal. The writers only plan; one executor runs a
// plan, so every plan can be checked action by action without touching a file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// kRecord writes binary bytes first and stops the plan when it fails; kIcon puts an icon
// file into the launcher's executable.
enum class LauncherActionKind { kItem, kDeleteSection, kCopy, kRemove, kWriteFile, kRecord, kIcon };

struct LauncherAction {
  LauncherActionKind kind = LauncherActionKind::kItem;
  std::string file;     // inside the folder: the file written, removed, copied to
  std::string section;  // kItem, kDeleteSection
  std::string key;      // kItem
  std::string value;    // kItem: the value; kWriteFile: the whole text; kRecord: the bytes;
                        // kCopy, kIcon: the source file
  bool operator==(const LauncherAction&) const = default;
};

// One line per action: "Config.ini [Setup] key=value", "Config.ini [AK登陆器] -",
// "loginskin <- D:\皮肤\a.skin", "ResolvingPower.txt -", "Map.txt <= text",
// "LoginConfig.DB <= 2886 bytes", "GameLogin.exe <- icon D:\素材\a.ico".
std::string ActionText(const LauncherAction& action);

class LauncherPlan {
 public:
  void Item(std::string file, std::string section, std::string key, std::string value);
  // An item of section Setup in the launcher's Config.ini.
  void Setup(std::string key, std::string value) { Item("Config.ini", "Setup", std::move(key), std::move(value)); }
  void DeleteSection(std::string file, std::string section);
  void Copy(std::string source, std::string file);
  void Remove(std::string file);
  void WriteFile(std::string file, std::string text);
  void WriteRecord(std::string file, std::string bytes);
  void ReplaceIcon(std::string iconFile);
  void Notice(std::string text) { notices.push_back(std::move(text)); }
  // A step left out for a fault of its input: shown like a notice, and the write does
  // not end in "完成".
  void Problem(std::string text) { problems.push_back(std::move(text)); }
  void Refuse(std::string notice);

  // The text the plan so far writes whole into file (names compared without letter case,
  // as on Windows); nullopt when it does not.
  std::optional<std::string> PlannedText(std::string_view file) const;

  std::vector<std::string> Lines() const;

  std::vector<LauncherAction> actions;
  std::vector<std::string> notices;   // shown in order, before the final notice
  std::vector<std::string> problems;  // shown after the notices; no "完成"
  std::string refusal;                // not empty: nothing is done, this is shown instead
};

struct LauncherWriteReport {
  std::vector<std::string> written;   // files written, inside the folder
  std::vector<std::string> failed;    // files that could not be written, copied or removed
  bool refused = false;               // the plan was refused: nothing was done
  bool stopped = false;               // a record that could not be written ended the run
  std::vector<std::string> problems;  // faults met on the way (a record that could not be
                                      // written stops the plan), shown as notices
  std::vector<std::string> deleted;   // files removed, inside the folder

  bool Ok() const { return !refused && failed.empty() && problems.empty(); }
};

// Runs the actions on the files of folder (ending in a separator) in their order: the
// item writes of a file are applied in one pass; a failure is noted and the other files
// are still written, except after a record that could not be written
// ("失败，新GOM配置文件被占用"), which ends the run.
LauncherWriteReport ExecuteLauncherActions(const std::string& folder, const std::vector<LauncherAction>& actions);

// A source file a write may copy: an absolute path of an existing file (never the working
// folder, never a folder).
bool IsSourceFile(const std::string& path);

}  // namespace qx
