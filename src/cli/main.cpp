/*
 * Entry point: prepares the console for UTF-8, gathers the program's arguments, runs the command
 * line on the standard streams and returns its exit code.
 */
#include <iostream>

#include "cli/cli.h"
#include "common/platform/own_program.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  qx::PrepareConsoleForUtf8();
  const std::vector<std::string> args = qx::ProgramArguments(argc, argv);
  const int code = qx::cli::RunCli(args, std::cout, std::cerr, std::cin, qx::StandardInputIsTerminal());
  std::cout.flush();
  return code;
}
