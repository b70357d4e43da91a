/*
 * Starts a real process by copying /bin/sleep to a chosen path and spawning it there, so tests can
 * find and end a program by that path.
 */
#include "support/child_processes.h"

#include <spawn.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace qx::test {

int StartSleepCopy(const std::string& hostPath, int seconds) {
  std::error_code error;
  // The error codes keep these calls from throwing; a failure only shows as posix_spawn returning
  // non-zero.
  std::filesystem::copy_file("/bin/sleep", hostPath, error);
  std::filesystem::permissions(hostPath, std::filesystem::perms::owner_all, error);
  const std::string duration = std::to_string(seconds);
  pid_t pid = -1;
  char* argv[] = {const_cast<char*>(hostPath.c_str()), const_cast<char*>(duration.c_str()), nullptr};
  return ::posix_spawn(&pid, hostPath.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

}  // namespace qx::test
