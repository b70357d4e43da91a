#pragma once
// Machine facts on Windows: the drives and their kinds (GetDriveTypeW), the system folder.
#include "common/platform/machine.h"

namespace qx::windows {

class WinMachine : public Machine {
 public:
  std::vector<DriveInfo> Drives() override;
  std::string SystemFolder() override;
  bool Is64BitWindows() override;
};

}  // namespace qx::windows
