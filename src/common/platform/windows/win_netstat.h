#pragma once
// "netstat -ano" in its own layout, from the system's connection tables.
#include <string>

#include "common/command/netstat.h"

namespace qx::windows {

std::string NetstatFromTables();

}  // namespace qx::windows
