#pragma once
// The engine operations' context on the running system.
#include <string>

#include "engine/engine_context.h"

namespace qx {

struct Platform;

// Drives from the machine, the running programs from a fresh process cache, console
// commands from the platform's runner, the desktop from its shell, the platform itself
// for the home page; localIp is the remembered public address. toolDir is left for the
// caller.
EngineContext SystemEngineContext(Platform& platform, std::string localIp = {});

}  // namespace qx
