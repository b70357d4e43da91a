#pragma once
// Binds the shell's services of this system into the windows' context.
#include "app/ui/app_context.h"

namespace qx {

void BindPlatformServices(AppContext& context);

}  // namespace qx
