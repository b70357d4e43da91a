#pragma once
// Everything the tool asks of the operating system, as one bundle of services. The
// program uses SystemPlatform(); tests build a FakePlatform (platform/fake/).
#include "common/platform/archive_tool.h"
#include "common/platform/clock.h"
#include "common/platform/command_runner.h"
#include "common/platform/machine.h"
#include "common/platform/process_system.h"
#include "common/platform/program_starter.h"
#include "common/platform/registry.h"
#include "common/platform/shell.h"
#include "common/platform/window_system.h"

namespace qx {

struct Platform {
  ProcessSystem& processes;
  WindowSystem& windows;
  CommandRunner& commands;
  ArchiveTool& archives;
  Shell& shell;
  Registry& registry;
  Machine& machine;
  Clock& clock;
  ProgramStarter& programs;
};

// The real services of this system, made on first use with the tool's folder from
// ChooseToolDir (the registry stand-in lives there).
Platform& SystemPlatform();

}  // namespace qx
