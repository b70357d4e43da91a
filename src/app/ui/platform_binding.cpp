/*
 * Points the context's shell opener and program starter at SystemPlatform's services, which the
 * windows then call.
 */
#include "app/ui/platform_binding.h"

#include "common/platform/platform.h"

namespace qx {

void BindPlatformServices(AppContext& context) {
  context.openWithShell = [](const std::string& path) { return SystemPlatform().shell.Open(path, {}); };
  context.programStarter = &SystemPlatform().programs;
}

}  // namespace qx
