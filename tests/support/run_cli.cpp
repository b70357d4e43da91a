/*
 * Runs the command line in-process, with string streams standing in for input, output and error.
 * RunShell instead starts a shell command through popen and collects its standard output until it
 * exits.
 */
#include "support/run_cli.h"

#include <cstdio>
#include <sstream>

#include "cli/cli.h"

namespace qx::test {

CliResult RunQx(const std::vector<std::string>& args, const std::string& input) {
  std::ostringstream out, err;
  std::istringstream in(input);
  const int code = cli::RunCli(args, out, err, in);
  return {code, out.str(), err.str()};
}

std::string RunShell(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  // When the shell cannot start, the result is empty, the same as for a command that prints
  // nothing.
  if (!pipe) return output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

}  // namespace qx::test
