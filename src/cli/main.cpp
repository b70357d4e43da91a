#include <unistd.h>

#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code = qx::cli::RunCli(args, std::cout, std::cerr, std::cin, ::isatty(STDIN_FILENO) == 1);
  std::cout.flush();
  return code;
}
