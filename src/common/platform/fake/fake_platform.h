#pragma once
// Every service of the platform as a scriptable fake, and the Platform bundle over them.
#include "common/platform/fake/fake_processes.h"
#include "common/platform/fake/fake_program_starter.h"
#include "common/platform/fake/fake_services.h"
#include "common/platform/fake/fake_windows.h"
#include "common/platform/platform.h"

namespace qx::test {

struct FakePlatform {
  FakeProcesses processes;
  FakeWindows windows;
  FakeCommands commands;
  FakeArchives archives;
  FakeShell shell;
  FakeRegistry registry;
  FakeMachine machine;
  FakeClock clock;
  FakeProgramStarter programs;
  Platform platform{processes, windows, commands, archives, shell, registry, machine, clock, programs};

  FakePlatform() = default;
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;
  operator Platform&() { return platform; }
};

}  // namespace qx::test
