#pragma once
// Console commands on Windows: cmd.exe /c, hidden.
#include "common/platform/command_runner.h"

namespace qx::windows {

class WinCommandRunner : public CommandRunner {
 public:
  std::string RunCommand(const std::string& commandLine) override;
};

}  // namespace qx::windows
