/*
 * Picks the platform at compile time. Windows builds have native drive letters and use
 * WindowsPlatform; others use LinuxPlatform rooted at ChooseToolDir's folder.
 */
#include "common/platform/platform.h"

#include "common/paths/host_path.h"
#include "common/platform/native_paths.h"
#ifdef _WIN32
#include "common/platform/windows/windows_platform.h"
#else
#include "common/platform/linux/linux_platform.h"
#endif

namespace qx {

bool DrivesAreNative() {
#ifdef _WIN32
  return true;
#else
  return false;
#endif
}

Platform& SystemPlatform() {
#ifdef _WIN32
  static windows::WindowsPlatform system;  // the registry is the real one
#else
  // Built once on the first call.
  static linux_platform::LinuxPlatform system(ChooseToolDir(ExecutableFolder()));
#endif
  return system.platform();
}

}  // namespace qx
