#pragma once
// Binds the shell's services of this system into the windows' context.
#include "tool/app_context.h"

namespace qx {

void BindPlatformServices(AppContext& context);

}  // namespace qx
