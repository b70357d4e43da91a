#pragma once
// A stand-in for the 7-Zip console that never finishes: it writes a file into the folder
// it is told to extract to, starts a child of its own and waits for it, so tests can stop
// an extraction half-way and see that the archiver, its child and its files are gone.
#include <sys/types.h>

#include <string>
#include <vector>

namespace qx::test {

class WaitingArchiver {
 public:
  // Writes the program as folder/7za (so a PATH beginning with folder finds it).
  explicit WaitingArchiver(std::string folder);

  const std::string& Program() const { return program_; }
  const std::string& Folder() const { return folder_; }
  // Waits (bounded) until the archiver has written its file and started its child; the
  // ids of both, empty when it never got that far.
  std::vector<pid_t> WaitUntilRunning() const;

 private:
  std::string folder_, program_, pids_;
};

struct InterruptedRun {
  bool exited = false;  // ended by itself, not by the signal
  int exitCode = -1;
  std::string errors;              // its standard error
  std::vector<pid_t> archiverIds;  // the archiver and its child, as they ran
};

// Runs the real qx program with args, the archiver first in PATH; once the archiver runs,
// sends qx the signal and waits for it to end.
InterruptedRun InterruptQxDuringExtraction(const WaitingArchiver& archiver, const std::vector<std::string>& args,
                                           int signal);

// The process has ended (no longer listed, or a zombie nobody has reaped yet); waits a
// bounded while for it.
bool ProcessEnds(pid_t pid);

}  // namespace qx::test
