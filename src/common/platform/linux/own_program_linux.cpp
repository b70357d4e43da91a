// The running program on Linux: /proc names its file, execv starts it afresh.
#include <unistd.h>

#include <cstdlib>

#include "common/platform/own_program.h"

namespace qx {

std::string OwnProgramPath() {
  char buffer[4096];
  const ssize_t len = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (len <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(len));
}

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool ReplaceProcessWith(const std::string& hostPath) {
  char* argv[] = {const_cast<char*>(hostPath.c_str()), nullptr};
  ::execv(hostPath.c_str(), argv);
  return false;  // execv returns only when it failed
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void PrepareConsoleForUtf8() {}

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace qx
