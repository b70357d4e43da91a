#pragma once
// Runs a program as a child process with a time bound, so a command that hangs fails the
// test instead of blocking it.
#include <string>
#include <vector>

namespace qx::test {

struct ProgramResult {
  int code = -1;          // the exit status; -1 when it did not exit normally
  bool timedOut = false;  // it was still running at the time bound and was killed
  std::string out, err;
};

// Runs argv[0] (looked up in PATH) with argv, exactly the environment env ("NAME=value"),
// standard input from /dev/null, in its own process group; the whole group is killed when
// it is still running after timeoutSeconds.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env, int timeoutSeconds);

}  // namespace qx::test
