/*
 * Owns one object of each Linux service and a Platform built over them, so a caller constructs one
 * LinuxPlatform from the tool's folder and passes platform() on.
 */
#pragma once
// The Linux implementation of every platform service, owned together.
#include <string>

#include "common/platform/linux/linux_machine.h"
#include "common/platform/linux/linux_process_system.h"
#include "common/platform/linux/linux_program_starter.h"
#include "common/platform/linux/profile_registry.h"
#include "common/platform/linux/sevenzip_archive_tool.h"
#include "common/platform/linux/shell_command_runner.h"
#include "common/platform/linux/xcb_window_system.h"
#include "common/platform/linux/xdg_shell.h"
#include "common/platform/platform.h"

namespace qx::linux_platform {

// The registry stand-in's file in the tool's folder.
inline constexpr const char* kRegistryFileName = "QX注册表.ini";

class LinuxPlatform {
 public:
  // Members are built in declaration order, not in this list's order, so every service exists
  // before platform_, which is declared last, is given them.
  explicit LinuxPlatform(const std::string& toolDir)
      : registry_(toolDir + "/" + kRegistryFileName),
        platform_{processes_, windows_, commands_,     archives_, shell_,
                  registry_,  machine_, SteadyClock(), programs_} {}
  // Copying is disabled, so platform_ always stays with the services it was built over.
  LinuxPlatform(const LinuxPlatform&) = delete;
  LinuxPlatform& operator=(const LinuxPlatform&) = delete;

  // The reference is valid only as long as this object lives.
  Platform& platform() { return platform_; }

 private:
  LinuxProcessSystem processes_;
  XcbWindowSystem windows_;
  ShellCommandRunner commands_;
  SevenZipArchiveTool archives_;
  XdgShell shell_;
  ProfileRegistry registry_;
  LinuxMachine machine_;
  LinuxProgramStarter programs_;
  Platform platform_;
};

}  // namespace qx::linux_platform
