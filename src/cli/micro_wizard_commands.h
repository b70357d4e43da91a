#pragma once
// qx micro new|search, and the foreground watcher of qx micro start --watch.
#include <string>

#include "cli/cli.h"

namespace qx::cli {

void AddMicroWizardCommands(CLI::App& micro, CliContext& context);  // new, search

// Runs the kind's server watcher (GEE, LEG) on folder until it ends or Ctrl+C stops it,
// printing its log lines; false for a kind without a watcher.
bool WatchMicroServer(CliContext& context, const std::string& folder, const std::string& kind);

}  // namespace qx::cli
