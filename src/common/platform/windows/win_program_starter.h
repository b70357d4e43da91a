#pragma once
// Starts programs with CreateProcessW: the argument vector becomes one command line
// quoted by the C runtime's rules; a batch file runs through cmd.exe; a shortcut (.lnk)
// is opened by the shell.
#include "common/platform/program_starter.h"

namespace qx::windows {

class WinProgramStarter : public ProgramStarter {
 public:
  StartResult StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                           const std::string& workingFolder) override;
};

}  // namespace qx::windows
