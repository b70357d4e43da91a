#pragma once
// Pieces several command groups share.
#include <string>
#include <vector>

#include "cli/cli.h"

namespace qx::cli {

// The tool folder this program works in (QX_TOOL_DIR, its own folder, or the data folder).
std::string ToolDir();

// One name a line; with --json one array of strings.
void PrintNames(CliContext& context, const std::vector<std::string>& names);

}  // namespace qx::cli
