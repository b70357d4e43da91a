/*
 * Builds the context from a platform that must outlive it, since the drive and command callbacks
 * hold the platform by reference; localIp may stay empty.
 */
#include "microclient/system_micro_context.h"

#include "common/platform/platform.h"

namespace qx {

MicroContext SystemMicroContext(Platform& platform, std::string toolDir, std::function<std::string()> localIp) {
  MicroContext context;
  context.toolDir = std::move(toolDir);
  context.drives = [&platform] { return platform.machine.Drives(); };
  context.runningProcesses = [] { return RunningProcesses(); };
  context.runCommand = [&platform](const std::string& command) { return platform.commands.RunCommand(command); };
  context.localIp = std::move(localIp);
  context.platform = &platform;
  return context;
}

}  // namespace qx
