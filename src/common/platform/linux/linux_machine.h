#pragma once
// Machine facts on Linux: the drives are the drive map's entries, each of the kind its
// folder's file system tells; the system folder is
// the one Windows programs see under Wine.
#include <string>
#include <string_view>

#include "common/platform/machine.h"

namespace qx::linux_platform {

class LinuxMachine : public Machine {
 public:
  std::vector<DriveInfo> Drives() override;
  std::string SystemFolder() override { return "C:\\windows\\system32\\"; }
  // A 32-bit Wine prefix says so in its system.reg ("#arch=win32"); otherwise the width
  // of this program decides.
  bool Is64BitWindows() override;
};

// A drive's kind from the file system its host folder is on: network and optical file
// systems as such, kernel pseudo file systems unknown, a missing folder kNoRootDir, any
// other fixed.
DriveKind DriveKindOfFolder(const std::string& hostFolder);

// The "#arch=" value of a Wine registry file's head, empty when absent.
std::string WineArchitecture(std::string_view systemReg);

}  // namespace qx::linux_platform
