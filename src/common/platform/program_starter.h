#pragma once
// Starts programs: an argument vector, never a command line for a shell. Windows programs
// (.exe, .bat) run through Wine where the system is not Windows.
#include <cstdint>
#include <string>
#include <vector>

namespace qx {

struct StartResult {
  std::int64_t processId = -1;  // -1 when the program could not be started
  std::string error;            // why not ("program not found: ...")

  bool started() const { return processId > 0; }
};

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;

  // Starts the program (Windows-form or host path) with the arguments, each passed as
  // one argument, in the working folder (empty: the program's own folder), and returns
  // at once. The program is not tied to the tool: it outlives it and needs no waiting.
  virtual StartResult StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                                   const std::string& workingFolder) = 0;
};

}  // namespace qx
