/*
 * Lists, names and kills processes through /proc below procRoot_, and reports program paths in
 * drive form through the current drive map.
 */
#include "common/platform/linux/linux_process_system.h"

#include <signal.h>
#include <unistd.h>

#include "common/paths/drive_map.h"
#include "common/platform/linux/proc_processes.h"

namespace qx::linux_platform {
namespace {

std::string FileNameOfPath(const std::string& path) {
  // Both separators count, since a drive-form path uses backslashes: C:\dir\a.exe gives a.exe.
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::vector<ProcessEntry> LinuxProcessSystem::Snapshot(bool wantNames) {
  std::vector<ProcessEntry> entries;
  const DriveMap& drives = CurrentDriveMap();
  for (ProcessId id : ListProcessIds(procRoot_)) {
    ProcessEntry entry{id, {}};
    if (wantNames) {
      const std::optional<std::string> path = ProgramPathOf(procRoot_, id, drives);
      // Without a resolvable program path, the command name from /proc is used instead.
      entry.name = path ? FileNameOfPath(*path) : CommandNameOf(procRoot_, id);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<std::string> LinuxProcessSystem::ModulePath(ProcessId id) {
  return ProgramPathOf(procRoot_, id, CurrentDriveMap());
}

bool LinuxProcessSystem::Terminate(ProcessId id) {
  // The tool never kills itself; it ends through TerminateProcessById's normal way.
  if (id == 0 || id > static_cast<ProcessId>(INT32_MAX) || id == CurrentProcessId()) return false;
  return ::kill(static_cast<pid_t>(id), SIGKILL) == 0;
}

ProcessId LinuxProcessSystem::CurrentProcessId() { return static_cast<ProcessId>(::getpid()); }

}  // namespace qx::linux_platform
