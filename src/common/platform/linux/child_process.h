#pragma once
// Starting programs without a shell: an argument list, standard input from /dev/null,
// and the output captured, passed on or thrown away.
#include <string>
#include <vector>

namespace qx {
class StopToken;
}

namespace qx::linux_platform {

enum class ChildOutput { kCapture, kInherit, kDiscard };

struct ChildResult {
  bool started = false;
  int exitCode = -1;     // -1 when the child ended by a signal
  std::string output;    // standard output and standard error together (kCapture)
  std::string errors;    // standard error alone (RunChildKeepingErrors)
  bool stopped = false;  // ended because a stop was asked (RunStoppableChild)
};

// Runs argv[0] (searched in PATH) and waits for it to end. The output pipe is drained
// while the child runs, so a child that writes without pause is never blocked. A
// grandchild that keeps the pipe open does not hold the call once the child has ended
// and the pipe is empty.
ChildResult RunChild(const std::vector<std::string>& argv, ChildOutput output,
                     const std::string& workingFolder = {});

// Like RunChild, with standard error captured apart into errors while standard output
// goes where output says (kInherit or kDiscard; with kCapture both stay in output).
ChildResult RunChildKeepingErrors(const std::vector<std::string>& argv, ChildOutput output,
                                  const std::string& workingFolder = {});

// Like RunChildKeepingErrors, for a child that is ended when stop is asked: it runs in a
// process group of its own with no signal blocked (the tool's terminal signals reach the
// tool, which decides), and on a stop the whole group is killed and waited for before the
// call returns (stopped in the result).
ChildResult RunStoppableChild(const std::vector<std::string>& argv, ChildOutput output, const StopToken& stop,
                              const std::string& workingFolder = {});

// Starts argv[0] and returns at once; the child is reaped in the background. False when
// it could not be started.
bool StartDetached(const std::vector<std::string>& argv, const std::string& workingFolder = {});

struct SpawnedChild {
  int processId = -1;  // -1 when it could not be started
  int error = 0;       // the errno of the failed start
};

// Starts argv[0] (searched in PATH when it holds no "/") in a session of its own, away
// from the tool's terminal: standard input from /dev/null, output thrown away, signals
// at their defaults. Returns at once; the child is reaped in the background, so it never
// stays a zombie.
SpawnedChild SpawnDetached(const std::vector<std::string>& argv, const std::string& workingFolder = {});

}  // namespace qx::linux_platform
