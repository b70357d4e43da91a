#pragma once
// qx micro list|add|remove|sort|start|stop: the registry of the tool folder and the
// micro-clients' programs, as the window 微端管理 handles them.
#include <string>

#include "cli/cli.h"

namespace qx::cli {

void AddMicroRegistryCommands(CLI::App& micro, CliContext& context);  // list, add, remove, sort
void AddMicroProcessCommands(CLI::App& micro, CliContext& context);   // start, stop

// Appends folder as the registry's last entry, keeping the lines that name no folder here
// byte for byte; a failed write is reported on context.
bool AppendToRegistry(CliContext& context, const std::string& toolDir, const std::string& folder);

}  // namespace qx::cli
