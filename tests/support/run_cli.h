#pragma once
// Runs the qx command line in-process and captures what it prints.
#include <string>
#include <vector>

namespace qx::test {

struct CliResult {
  int code;
  std::string out, err;
};

CliResult RunQx(const std::vector<std::string>& args, const std::string& input = {});

// Runs a shell command line and returns its standard output (for the few tests that
// start the real qx program).
std::string RunShell(const std::string& command);

}  // namespace qx::test
