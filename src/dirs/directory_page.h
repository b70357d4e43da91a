#pragma once
// The 引擎管理 window as plain data, and its handlers: the installation tree, the guide
// (page 0) and the extension tools (page 1). Page 2 ("数据合并") is empty.
#include <string>
#include <vector>

#include "dirs/guide_file.h"
#include "tool/server_scan.h"

namespace qx {

class Clock;
class ProgramStarter;
class Registry;
class Shell;
class UiPort;

enum DirectoryTab { kGuideTab = 0, kToolsTab = 1, kMergeTab = 2 };

struct DirectoryPage {
  std::vector<ServerListDrive> 目录管理框;  // drives and their installations, filled once
  int 选择夹 = kGuideTab;                   // 目录管理_选择夹
  std::vector<GuideEntry> 目录引导列表框;   // page 0
  std::vector<std::string> 扩展工具表;      // page 1: 目录管理_扩展工具表
};

struct DirectoryContext {
  std::string toolDir;
  Shell* shell = nullptr;
  ProgramStarter* starter = nullptr;
  Registry* registry = nullptr;
  Clock* clock = nullptr;
};

// The window made: the default guide written when missing (a failure is told), the
// installation tree filled from the drives and the running programs' paths, the current
// page refreshed.
void OpenDirectoryPage(DirectoryPage& page, const DirectoryContext& context, UiPort& ui,
                       const std::vector<std::string>& drives, const std::string& runningPaths);

// The current page anew: the guide read (page 0), the tools listed (page 1).
void RefreshDirectoryPage(DirectoryPage& page, const DirectoryContext& context);

// Paths dropped: on page 0 each becomes a guide entry, on page 1 a tool shortcut (what
// went wrong is a message box), on page 2 nothing; then the page is refreshed.
void DropOnDirectoryPage(DirectoryPage& page, const DirectoryContext& context, UiPort& ui,
                         const std::vector<std::string>& paths);

// The "X" of a guide item: deletes that line when it still reads the same; otherwise
// nothing is deleted and the user is told. The page is refreshed.
void DeleteGuideEntry(DirectoryPage& page, const DirectoryContext& context, UiPort& ui, const GuideEntry& entry);

// A guide item clicked: its paths opened one after the other, kGuideOpenPauseMs apart
// with the events processed; skipped installations and refused paths are told.
// Returns the paths opened.
std::vector<std::string> OpenGuideEntry(const GuideEntry& entry, const std::vector<std::string>& tickedRoots,
                                        const DirectoryContext& context, UiPort& ui);

// A tool activated: started with the selected installation (none: no folder argument);
// what went wrong is a message box.
void StartDirectoryTool(const DirectoryContext& context, UiPort& ui, const std::string& name,
                        const std::string& installation);

}  // namespace qx
