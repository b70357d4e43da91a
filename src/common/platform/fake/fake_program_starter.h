#pragma once
// A program starter for tests: records every start and answers with a scripted result.
#include <string>
#include <vector>

#include "common/platform/program_starter.h"

namespace qx::test {

class FakeProgramStarter : public ProgramStarter {
 public:
  struct Start {
    std::string path;
    std::vector<std::string> arguments;
    std::string workingFolder;
    bool operator==(const Start&) const = default;
  };

  // Answers with the next process id, or -1 with failure as the reason when it is set.
  StartResult StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                           const std::string& workingFolder) override {
    started.push_back({path, arguments, workingFolder});
    if (!failure.empty()) return {-1, failure};
    return {nextProcessId++, {}};
  }

  std::vector<Start> started;
  std::string failure;  // set: every start fails with this reason
  std::int64_t nextProcessId = 5000;
};

}  // namespace qx::test
