#pragma once
// The command groups of qx and which of them a command line needs: building every
// group's options costs more than most commands take to run, so only the group the
// command line names is built (all of them for help and for a name that is no command).
#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"

namespace qx::cli {

// The first word of args that is not a global option or its value ("--drive D=/x",
// "--drive=D=/x", "--json"); empty when there is none or when help is asked for before it
// (help after it is that command's own).
std::string CommandWordOf(const std::vector<std::string>& args);

// Adds the groups that define command, in their usual order; every group when command
// is empty or no group defines it.
void AddCommandGroups(CLI::App& app, CliContext& context, std::string_view command);

}  // namespace qx::cli
