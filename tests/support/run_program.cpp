/*
 * Starts a child with posix_spawnp, with its output and error on two pipes, and polls both until
 * each reaches end of file or the deadline passes. Reading both streams together keeps a child
 * that fills one pipe from stalling while the parent waits on the other. The child is reaped with
 * waitpid after a normal end, a timeout kill or a poll error.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace qx::test {
namespace {

// The pointers point into texts, which must outlive them and must not change size meanwhile.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Reads what is there from fd into text; false at its end.
bool Drain(int fd, std::string& text) {
  char buffer[65536];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
  // An interrupted read keeps the stream open so poll comes round again. A read of 0 means end of
  // file, and other errors close the stream.
  return n > 0 || (n < 0 && errno == EINTR);
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         int timeoutSeconds) {
  ProgramResult result;
  int out[2], err[2];
  // The pipe ends are close-on-exec, so only their copies on descriptors 1 and 2 reach the child.
  // A stray write end left open would keep end of file from ever arriving.
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // With process group 0, the child leads a new group whose id is its pid, so kill(-pid) reaches
  // its descendants too.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  // Copies give the char* arrays mutable storage that lives through the spawn.
  std::vector<std::string> args = argv, environment = env;
  std::vector<char*> argp = Pointers(args), envp = Pointers(environment);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, argp[0], &actions, &attributes, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned == 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      // After a timeout, code stays -1 even if the child exits normally, because of the check
      // below.
      if (left.count() <= 0) {
        result.timedOut = true;
        ::kill(-pid, SIGKILL);
        break;
      }
      // A poll error other than EINTR ends the loop; output read so far is kept.
      if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        if (!Drain(fds[i].fd, i == 0 ? result.out : result.err)) {
          fds[i].fd = -1;
          --open;
        }
      }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && !result.timedOut) result.code = WEXITSTATUS(status);
  }
  ::close(out[0]);
  ::close(err[0]);
  return result;
}

}  // namespace qx::test
