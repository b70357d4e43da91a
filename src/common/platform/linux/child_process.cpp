#include "common/platform/linux/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <thread>

#include "common/platform/stop_token.h"

extern char** environ;

namespace qx::linux_platform {
namespace {

constexpr std::size_t kReadChunk = 1 << 20;
constexpr int kPipeSize = 1 << 20;
constexpr int kExitPollMs = 50;

class SpawnActions {
 public:
  SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

class SpawnAttributes {
 public:
  SpawnAttributes() { ::posix_spawnattr_init(&attributes_); }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  posix_spawnattr_t* get() { return &attributes_; }

  // A new session, an empty signal mask and the signals a program may have ignored back at
  // their defaults: a program that outlives the tool neither shares its terminal nor
  // inherits what the tool blocks or ignores (caught signals are reset by exec anyway).
  void Detach() {
    sigset_t none;
    sigset_t ignorable;
    ::sigemptyset(&none);
    ::sigemptyset(&ignorable);
    for (int signal : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU})
      ::sigaddset(&ignorable, signal);
    ::posix_spawnattr_setsigmask(&attributes_, &none);
    ::posix_spawnattr_setsigdefault(&attributes_, &ignorable);
    ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }

  // A process group of its own, the same clean signal state, and the tool's terminal: the
  // tool can end the child and whatever it started at once, and a Ctrl-C reaches only
  // the tool, which then ends the group.
  void OwnGroup() {
    Detach();
    ::posix_spawnattr_setpgroup(&attributes_, 0);
    ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }

 private:
  posix_spawnattr_t attributes_;
};

// The child's id, or -1 with the errno of the failed start.
SpawnedChild Spawn(const std::vector<std::string>& argv, SpawnActions& actions, const std::string& workingFolder,
                   const posix_spawnattr_t* attributes = nullptr) {
  if (argv.empty()) return {-1, ENOENT};
  ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (!workingFolder.empty()) ::posix_spawn_file_actions_addchdir_np(actions.get(), workingFolder.c_str());
  std::vector<char*> pointers = ArgumentPointers(argv);
  pid_t pid = -1;
  const int error = ::posix_spawnp(&pid, pointers[0], actions.get(), attributes, pointers.data(), environ);
  if (error != 0) return {-1, error};
  return {pid, 0};
}

int WaitExit(pid_t pid, bool block, bool& ended) {
  int status = 0;
  pid_t r;
  do r = ::waitpid(pid, &status, block ? 0 : WNOHANG);
  while (r < 0 && errno == EINTR);
  ended = r == pid || r < 0;
  if (r != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Output collected in chunks and joined once at the end: each byte is copied once, and
// no memory is cleared before it is read into.
class ChunkedOutput {
 public:
  // Reads what the pipe holds; false at end of file or on an error.
  bool ReadFrom(int fd) {
    if (chunks_.empty() || used_ == kReadChunk) {
      chunks_.push_back(std::make_unique_for_overwrite<char[]>(kReadChunk));
      used_ = 0;
    }
    ssize_t n;
    do n = ::read(fd, chunks_.back().get() + used_, kReadChunk - used_);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    used_ += static_cast<std::size_t>(n);
    return true;
  }

  std::string Join() const {
    std::string out;
    if (chunks_.empty()) return out;
    out.reserve((chunks_.size() - 1) * kReadChunk + used_);
    for (std::size_t i = 0; i < chunks_.size(); ++i)
      out.append(chunks_[i].get(), i + 1 == chunks_.size() ? used_ : kReadChunk);
    return out;
  }

 private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::size_t used_ = 0;
};

// Reads until the pipe ends, or until the child has ended and the pipe is empty. A stop
// asked meanwhile kills the child's process group and waits for the child.
int DrainUntilExit(pid_t pid, int fd, ChunkedOutput& out, const StopToken* stop = nullptr, bool* stopped = nullptr) {
  bool ended = false;
  int exitCode = -1;
  for (;;) {
    if (stop && !ended && stop->StopRequested()) {
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);  // in case it is not in a group of its own
      *stopped = true;
      break;
    }
    pollfd entry{fd, POLLIN, 0};
    const int ready = ::poll(&entry, 1, ended ? 0 : kExitPollMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready > 0) {
      if (!out.ReadFrom(fd)) break;
      continue;
    }
    if (ended) break;  // the child is gone and nothing more waits in the pipe
    exitCode = WaitExit(pid, false, ended);
  }
  if (!ended) exitCode = WaitExit(pid, true, ended);
  return exitCode;
}

void ReapInBackground(pid_t pid) {
  std::thread([pid] {
    bool ended = false;
    WaitExit(pid, true, ended);
  }).detach();
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& argv, ChildOutput output, const std::string& workingFolder) {
  ChildResult result;
  SpawnActions actions;
  int pipeEnds[2] = {-1, -1};
  if (output == ChildOutput::kCapture) {
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
    ::fcntl(pipeEnds[0], F_SETPIPE_SZ, kPipeSize);  // fewer wake-ups for large outputs
    ::posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDERR_FILENO);
  } else if (output == ChildOutput::kDiscard) {
    ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
  }
  const pid_t pid = Spawn(argv, actions, workingFolder).processId;
  if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
  if (pid < 0) {
    if (pipeEnds[0] >= 0) ::close(pipeEnds[0]);
    return result;
  }
  result.started = true;
  bool ended = false;
  if (output == ChildOutput::kCapture) {
    ChunkedOutput collected;
    result.exitCode = DrainUntilExit(pid, pipeEnds[0], collected);
    ::close(pipeEnds[0]);
    result.output = collected.Join();
  } else {
    result.exitCode = WaitExit(pid, true, ended);
  }
  return result;
}

namespace {

// Standard error into errors, standard output kept (kCapture: with the errors), passed on
// or thrown away; a stop given ends the child, which then runs in a group of its own.
ChildResult RunKeepingErrors(const std::vector<std::string>& argv, ChildOutput output, const std::string& workingFolder,
                             const StopToken* stop) {
  ChildResult result;
  SpawnActions actions;
  int pipeEnds[2] = {-1, -1};
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
  if (output == ChildOutput::kDiscard)
    ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (output == ChildOutput::kCapture) ::posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDERR_FILENO);
  SpawnAttributes attributes;
  if (stop) attributes.OwnGroup();
  const pid_t pid = Spawn(argv, actions, workingFolder, stop ? attributes.get() : nullptr).processId;
  ::close(pipeEnds[1]);
  if (pid >= 0) {
    result.started = true;
    ChunkedOutput collected;
    result.exitCode = DrainUntilExit(pid, pipeEnds[0], collected, stop, &result.stopped);
    (output == ChildOutput::kCapture ? result.output : result.errors) = collected.Join();
  }
  ::close(pipeEnds[0]);
  return result;
}

}  // namespace

ChildResult RunChildKeepingErrors(const std::vector<std::string>& argv, ChildOutput output,
                                  const std::string& workingFolder) {
  if (output == ChildOutput::kCapture) return RunChild(argv, output, workingFolder);
  return RunKeepingErrors(argv, output, workingFolder, nullptr);
}

ChildResult RunStoppableChild(const std::vector<std::string>& argv, ChildOutput output, const StopToken& stop,
                              const std::string& workingFolder) {
  return RunKeepingErrors(argv, output, workingFolder, &stop);
}

bool StartDetached(const std::vector<std::string>& argv, const std::string& workingFolder) {
  SpawnActions actions;
  ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
  const pid_t pid = Spawn(argv, actions, workingFolder).processId;
  if (pid < 0) return false;
  ReapInBackground(pid);
  return true;
}

SpawnedChild SpawnDetached(const std::vector<std::string>& argv, const std::string& workingFolder) {
  SpawnActions actions;
  ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
  SpawnAttributes attributes;
  attributes.Detach();
  const SpawnedChild child = Spawn(argv, actions, workingFolder, attributes.get());
  if (child.processId > 0) ReapInBackground(child.processId);
  return child;
}

}  // namespace qx::linux_platform
