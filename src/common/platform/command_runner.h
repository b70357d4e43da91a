#pragma once
// Runs one console command line and returns everything it printed.
#include <string>

namespace qx {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;

  // Runs the command with the system's command interpreter, hidden, and waits for it to
  // end. The result is what it wrote to standard output and standard error together, cut
  // at the first zero byte, as UTF-8 text; empty text when it could not be started.
  virtual std::string RunCommand(const std::string& commandLine) = 0;
};

}  // namespace qx
