#pragma once
// Processes as /proc shows them. A folder other than /proc can stand in for it in tests.
#include <optional>
#include <string>
#include <vector>

#include "common/paths/drive_map.h"
#include "common/platform/process_system.h"

namespace qx::linux_platform {

// The numeric entries of procRoot, ascending.
std::vector<ProcessId> ListProcessIds(const std::string& procRoot);

// The program path of a process in drive form, decided from its executable link (empty
// when unreadable) and its argument list. A Wine process reports the Windows path of the
// program it runs; a native process its executable through the drive map (the host path
// when no drive holds it); nullopt when nothing is known.
std::optional<std::string> ProgramPath(const std::string& exeTarget, const std::vector<std::string>& argv,
                                       const DriveMap& drives);

// The same for a live process: reads procRoot/<id>/exe and procRoot/<id>/cmdline.
std::optional<std::string> ProgramPathOf(const std::string& procRoot, ProcessId id, const DriveMap& drives);

// The short name of the process (procRoot/<id>/comm), empty when unreadable.
std::string CommandNameOf(const std::string& procRoot, ProcessId id);

// The process ids that hold each socket inode (procRoot/<id>/fd links "socket:[inode]").
std::vector<std::pair<std::uint64_t, ProcessId>> SocketOwners(const std::string& procRoot);

}  // namespace qx::linux_platform
