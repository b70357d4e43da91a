#include "common/platform/linux/linux_machine.h"

#include <cstdlib>

#include "common/files/file_ops.h"
#include "common/paths/drive_map.h"

namespace qx::linux_platform {

std::vector<DriveInfo> LinuxMachine::Drives() {
  std::vector<DriveInfo> drives;
  for (const std::string& name : CurrentDriveMap().Drives()) drives.push_back({name, DriveKind::kFixed});
  return drives;
}

std::string WineArchitecture(std::string_view systemReg) {
  constexpr std::string_view kKey = "#arch=";
  const std::size_t at = systemReg.substr(0, 4096).find(kKey);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + kKey.size();
  const std::size_t end = systemReg.find_first_of("\r\n", start);
  return std::string(systemReg.substr(start, end == std::string_view::npos ? end : end - start));
}

bool LinuxMachine::Is64BitWindows() {
  const char* prefix = std::getenv("WINEPREFIX");
  const char* home = std::getenv("HOME");
  const std::string folder = prefix && *prefix ? prefix : (home ? std::string(home) + "/.wine" : std::string());
  if (!folder.empty()) {
    const std::string arch = WineArchitecture(ReadBytes(folder + "/system.reg"));
    if (!arch.empty()) return arch == "win64";
  }
  return sizeof(void*) == 8;
}

}  // namespace qx::linux_platform
