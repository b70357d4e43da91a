#pragma once
// The engine operations' context on the running system.
#include <string>

#include "engine/engine_context.h"

namespace qx {

struct Platform;

// Drives from the machine, the running programs from a fresh process cache, console
// commands from the platform's runner; localIp is the remembered public address.
EngineContext SystemEngineContext(Platform& platform, std::string localIp = {});

}  // namespace qx
