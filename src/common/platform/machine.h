#pragma once
// Facts about the machine: its drives, the system folder, the width of the system.
#include <string>
#include <vector>

namespace qx {

// As Windows tells a drive's type; kNoRootDir: the drive's folder is missing.
enum class DriveKind { kRemovable, kFixed, kNetwork, kOptical, kRamDisk, kUnknown, kNoRootDir };

// The kinds that can hold a server, a client or a micro-client: removable, fixed, network
// and optical drives.
inline bool HoldsFolders(DriveKind kind) {
  return kind == DriveKind::kRemovable || kind == DriveKind::kFixed || kind == DriveKind::kNetwork ||
         kind == DriveKind::kOptical;
}

struct DriveInfo {
  std::string name;  // "D:"
  DriveKind kind = DriveKind::kFixed;
};

class Machine {
 public:
  virtual ~Machine() = default;

  // The drives the tool lists, in letter order.
  virtual std::vector<DriveInfo> Drives() = 0;
  // The Windows system folder in drive form, ending in "\" ("C:\windows\system32\").
  virtual std::string SystemFolder() = 0;
  virtual bool Is64BitWindows() = 0;
};

}  // namespace qx
