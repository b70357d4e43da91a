#pragma once
// The micro-client operations' context on the running system.
#include <functional>
#include <string>

#include "microclient/micro_context.h"

namespace qx {

struct Platform;

// Drives from the machine, the process cache of the last refresh, console commands from
// the platform's runner; localIp is asked each time 外网IP is clicked.
MicroContext SystemMicroContext(Platform& platform, std::string toolDir, std::function<std::string()> localIp = {});

}  // namespace qx
