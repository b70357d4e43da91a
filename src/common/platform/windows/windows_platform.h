/*
 * Owns one instance of each Windows service and the Platform built from them. Members are
 * constructed in declaration order, so every service exists before platform_, which is declared
 * last, is built from them. Copying is deleted.
 */
#pragma once
// The Windows implementation of every platform service, owned together.
#include "common/platform/platform.h"
#include "common/platform/windows/win_archive_tool.h"
#include "common/platform/windows/win_command_runner.h"
#include "common/platform/windows/win_machine.h"
#include "common/platform/windows/win_process_system.h"
#include "common/platform/windows/win_program_starter.h"
#include "common/platform/windows/win_registry.h"
#include "common/platform/windows/win_shell.h"
#include "common/platform/windows/win_window_system.h"

namespace qx::windows {

class WindowsPlatform {
 public:
  WindowsPlatform()
      : platform_{processes_, windows_, commands_, archives_, shell_, registry_, machine_, SteadyClock(), programs_} {}
  WindowsPlatform(const WindowsPlatform&) = delete;
  WindowsPlatform& operator=(const WindowsPlatform&) = delete;

  Platform& platform() { return platform_; }

 private:
  WinProcessSystem processes_;
  WinWindowSystem windows_;
  WinCommandRunner commands_;
  WinArchiveTool archives_;
  WinShell shell_;
  WinRegistry registry_;
  WinMachine machine_;
  WinProgramStarter programs_;
  Platform platform_;
};

}  // namespace qx::windows
