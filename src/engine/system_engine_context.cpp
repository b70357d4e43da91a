/*
 * Builds an EngineContext whose hooks capture the platform by reference, so the platform must
 * outlive the context. The running-paths hook refreshes the process cache before every read, so
 * each call sees the current processes.
 */
#include "engine/system_engine_context.h"

#include "common/platform/platform.h"
#include "common/process/running_processes.h"

namespace qx {

EngineContext SystemEngineContext(Platform& platform, std::string localIp) {
  EngineContext context;
  context.drives = [&platform] {
    std::vector<std::string> names;
    for (const DriveInfo& drive : platform.machine.Drives()) names.push_back(drive.name);
    return names;
  };
  context.refreshRunningPaths = [&platform] {
    RefreshRunningProcesses(platform);
    return RunningProcesses()->AllPaths;
  };
  context.runCommand = [&platform](const std::string& command) { return platform.commands.RunCommand(command); };
  context.localIp = std::move(localIp);
  context.desktopFolder = [&platform] { return platform.shell.DesktopFolder(); };
  context.platform = &platform;
  return context;
}

}  // namespace qx
