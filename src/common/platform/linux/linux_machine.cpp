/*
 * Answers drive and Windows-width questions on Linux. Each drive of the drive map gets a kind from
 * the statfs magic of its root folder. The width comes from the Wine prefix's registry file and
 * falls back to this program's pointer size.
 */
#include "common/platform/linux/linux_machine.h"

#include <sys/statfs.h>

#include <cstdlib>

#include "common/files/file_ops.h"
#include "common/paths/drive_map.h"

namespace qx::linux_platform {

DriveKind DriveKindOfFolder(const std::string& hostFolder) {
  struct statfs fs;
  // An empty folder stands for a drive that has no root in the map.
  if (hostFolder.empty() || ::statfs(hostFolder.c_str(), &fs) != 0) return DriveKind::kNoRootDir;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x01021997:  // 9P
    case 0x00C36400:  // Ceph
      return DriveKind::kNetwork;
    case 0x9660:      // ISO 9660
    case 0x15013346:  // UDF
      return DriveKind::kOptical;
    case 0x9FA0:      // proc
    case 0x62656572:  // sysfs
    case 0x1CD1:      // devpts
    case 0x27E0EB:    // cgroup
    case 0x63677270:  // cgroup2
    case 0x64626720:  // debugfs
      return DriveKind::kUnknown;
    default:  // disks, and tmpfs, which holds folders like a disk
      return DriveKind::kFixed;
  }
}

std::vector<DriveInfo> LinuxMachine::Drives() {
  std::vector<DriveInfo> drives;
  const DriveMap& map = CurrentDriveMap();
  for (const std::string& name : map.Drives()) {
    // name[0] is the drive letter, so each name from the map must be non-empty.
    const auto root = map.RootOf(name[0]);
    drives.push_back({name, DriveKindOfFolder(root ? *root : std::string())});
  }
  return drives;
}

std::string WineArchitecture(std::string_view systemReg) {
  constexpr std::string_view kKey = "#arch=";
  // Only the first 4096 bytes are searched, and the value then runs to the end of the line or of
  // the text: #arch=win32\r\n gives win32.
  const std::size_t at = systemReg.substr(0, 4096).find(kKey);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + kKey.size();
  const std::size_t end = systemReg.find_first_of("\r\n", start);
  return std::string(systemReg.substr(start, end == std::string_view::npos ? end : end - start));
}

bool LinuxMachine::Is64BitWindows() {
  const char* prefix = std::getenv("WINEPREFIX");
  const char* home = std::getenv("HOME");
  // A non-empty WINEPREFIX wins over $HOME/.wine, and with neither set, only the pointer width
  // decides.
  const std::string folder = prefix && *prefix ? prefix : (home ? std::string(home) + "/.wine" : std::string());
  if (!folder.empty()) {
    const std::string arch = WineArchitecture(ReadBytes(folder + "/system.reg"));
    if (!arch.empty()) return arch == "win64";
  }
  return sizeof(void*) == 8;
}

}  // namespace qx::linux_platform
