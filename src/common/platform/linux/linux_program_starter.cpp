/*
 * Starts a program given in host or drive form. Both the program and the working folder are
 * resolved to absolute host paths. PlanLaunch then builds the argument vector and working folder,
 * which may put kWineProgram first, and SpawnDetached starts it. Any failure is returned as -1
 * with a message.
 */
#include "common/platform/linux/linux_program_starter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/paths/drive_map.h"
#include "common/paths/host_path.h"
#include "common/platform/linux/child_process.h"
#include "common/platform/linux/program_launch.h"

namespace qx::linux_platform {
namespace {

// A relative host path is taken from the tool's working folder, once, here.
std::string AbsoluteHostPath(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  // An empty result means the path did not resolve, and the callers report it as not found.
  if (host.empty()) return host;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(host, ec);
  // If absolute fails, the resolved path is used as it is.
  return ec ? host : absolute.string();
}

std::string StartErrorText(int error, const std::string& program) {
  if (error == ENOENT && program == kWineProgram) return "Wine is not installed (wine not found)";
  if (error == ENOENT) return "program not found: " + program;
  if (error == EACCES) return "not executable: " + program;
  if (error == ENOEXEC) return "not a program this system can run: " + program;
  return std::string(std::strerror(error)) + ": " + program;
}

}  // namespace

StartResult LinuxProgramStarter::StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                                              const std::string& workingFolder) {
  if (path.empty()) return {-1, "no program given"};
  const std::string program = AbsoluteHostPath(path);
  if (program.empty()) return {-1, "program not found: " + path};
  const std::string folder = workingFolder.empty() ? std::string() : AbsoluteHostPath(workingFolder);
  // A working folder that was given but does not resolve is an error, rather than a silent start
  // in the current folder.
  if (!workingFolder.empty() && folder.empty()) return {-1, "working folder not found: " + workingFolder};

  const LaunchPlan plan = PlanLaunch(program, arguments, folder, CurrentDriveMap(), DriveMap::FromWinePrefix());
  if (!plan.error.empty()) return {-1, plan.error};
  const SpawnedChild child = SpawnDetached(plan.argv, plan.workingFolder);
  // The message names the first word of argv, which is the program actually run and may be
  // kWineProgram rather than path.
  if (child.processId < 0) return {-1, StartErrorText(child.error, plan.argv.front())};
  return {child.processId, {}};
}

}  // namespace qx::linux_platform
