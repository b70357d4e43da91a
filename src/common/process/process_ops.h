#pragma once
// The process operations of the tool over the system's process services: lists, paths
// and ending processes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/machine.h"
#include "common/platform/process_system.h"

namespace qx {

struct ProcessList {
  std::vector<std::string> names;  // filled when names were wanted
  std::vector<ProcessId> ids;      // filled when ids were wanted
  int count = 0;                   // processes in the snapshot
};

// One snapshot: executable file names and/or ids in the system's order.
ProcessList ListProcesses(ProcessSystem& processes, bool wantNames, bool wantIds);

// The full executable path, empty text when unknown. Id 4 (the System process) is the
// system folder; "\SystemRoot" becomes the SystemRoot folder, "\??\" is dropped, and a
// device path is turned into a drive path.
std::string ProcessModulePath(ProcessSystem& processes, Machine& machine, ProcessId id);

// The kernel's image file name turned into a drive path; empty text when the process
// cannot be opened or queried, "-" when the converted path is empty.
std::string ProcessPathByHandle(ProcessSystem& processes, ProcessId id);

// Ends the process at once; false when it cannot be ended. Id 0 and the tool's own id
// stand for the tool itself, which is never killed: endTool is asked to end it normally
// (its windows close and keep their settings, the exit code is 0), and the result is
// false when there is no endTool to ask.
bool TerminateProcessById(ProcessSystem& processes, ProcessId id, const std::function<void()>& endTool = {});

// Text rules of the paths above, on their own.
std::string NormalizeModulePath(std::string_view path, std::string_view systemRoot);
// The first drive, letters A to Z, whose device + "\" begins the path has that part
// replaced by "X:\"; the path unchanged when none does.
std::string DeviceToDrivePath(std::string_view path, const std::vector<std::pair<std::string, std::string>>& devices);
// Each drive in the given order whose device name begins the path has it replaced by the
// drive name; then the "\Device\HarddiskVolume6" ... "1" prefixes become H: ... C:.
std::string ImageNameToDrivePath(std::string_view path,
                                 const std::vector<std::pair<std::string, std::string>>& devices);

}  // namespace qx
