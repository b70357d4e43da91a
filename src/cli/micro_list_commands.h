#pragma once
// qx micro list|add|remove|sort|start|stop: the registry of the tool folder and the
// micro-clients' programs, as the window 微端管理 handles them.
#include "cli/cli.h"

namespace qx::cli {

void AddMicroRegistryCommands(CLI::App& micro, CliContext& context);  // list, add, remove, sort
void AddMicroProcessCommands(CLI::App& micro, CliContext& context);   // start, stop

}  // namespace qx::cli
