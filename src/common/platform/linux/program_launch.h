#pragma once
// What starting a program runs on Linux: Windows programs and shortcuts (.lnk) through
// Wine, .desktop shortcuts by their Exec line, other programs directly; always an
// argument vector.
#include <string>
#include <string_view>
#include <vector>

#include "common/paths/drive_map.h"

namespace qx::linux_platform {

inline constexpr const char* kWineProgram = "wine";

enum class ProgramKind { kNative, kWindowsProgram, kBatchFile, kDesktopEntry, kWindowsShortcut };

// By the name's extension, without letter case: .exe; .bat and .cmd; .desktop; .lnk.
ProgramKind KindOfProgram(std::string_view name);

// The program path given to Wine: its drive form when Wine's own drive of that letter is
// the same folder as the tool's (so the process shows the path the tool compares with),
// else the host path, which Wine reads as it is.
std::string WineProgramPath(const std::string& hostPath, const DriveMap& toolDrives, const DriveMap& wineDrives);

// Empty when the argument reaches a batch file as written, else why it cannot: Wine
// quotes only arguments holding blanks, and the command interpreter reads & | < > ^
// outside quotes as its own syntax and expands % everywhere.
std::string BatchArgumentProblem(std::string_view argument);

struct LaunchPlan {
  std::vector<std::string> argv;  // argv[0] is searched in PATH when it holds no "/"
  std::string workingFolder;      // host folder
  std::string error;              // set when there is nothing to start
};

// The plan for an absolute host path. The working folder (host) defaults to the
// program's folder; for a .desktop file to its Path key, else the file's folder.
LaunchPlan PlanLaunch(const std::string& hostProgram, const std::vector<std::string>& arguments,
                      const std::string& hostWorkingFolder, const DriveMap& toolDrives, const DriveMap& wineDrives);

}  // namespace qx::linux_platform
