#pragma once
// Starting programs on Linux (see PlanLaunch): detached, in a session of their own.
#include "common/platform/program_starter.h"

namespace qx::linux_platform {

class LinuxProgramStarter : public ProgramStarter {
 public:
  StartResult StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                           const std::string& workingFolder) override;
};

}  // namespace qx::linux_platform
