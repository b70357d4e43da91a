#include "common/platform/platform.h"

#include "common/paths/host_path.h"
#include "common/platform/linux/linux_platform.h"

namespace qx {

Platform& SystemPlatform() {
  static linux_platform::LinuxPlatform system(ChooseToolDir(ExecutableFolder()));
  return system.platform();
}

}  // namespace qx
