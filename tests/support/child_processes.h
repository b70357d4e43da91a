#pragma once
// Real child processes for tests that list and end programs by their paths.
#include <string>

namespace qx::test {

// Starts a copy of sleep(1) at hostPath (its folders must exist), sleeping the given
// seconds; the process id, -1 when it could not start. The caller ends and reaps it.
int StartSleepCopy(const std::string& hostPath, int seconds = 300);

}  // namespace qx::test
