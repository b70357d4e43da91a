/*
 * Builds and drives a fake archiver for interruption tests. The constructor writes a shell script
 * that drops a partial file into the folder given by its -O argument, starts a background sleep,
 * publishes both process ids to a pids file and then waits. InterruptQxDuringExtraction forks the
 * qx binary with that folder first in PATH. It polls WaitUntilRunning until the pids appear, then
 * signals qx and reaps it. Afterwards a test can poll ProcessEnds for each recorded id.
 */
#include "support/waiting_archiver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace qx::test {
namespace {

// Every poll loop here is bounded at 1000 tries of 10 ms, about ten seconds in all.
constexpr int kTries = 1000;
constexpr auto kPause = std::chrono::milliseconds(10);

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

WaitingArchiver::WaitingArchiver(std::string folder)
    : folder_(std::move(folder)), program_(folder_ + "/7za"), pids_(folder_ + "/pids") {
  // The script writes $$ (itself) and $! (the sleep) to a .tmp file and then renames it into place
  // with mv, so a reader never sees half a line.
  std::ofstream(program_) << "#!/bin/sh\n"
                             "for a; do case \"$a\" in -O*) out=\"${a#-O}\";; esac; done\n"
                             "echo partial > \"${out}part.bin\"\n"
                             "sleep 300 &\n"
                             "echo $$ $! > '"
                          << pids_ << ".tmp' && mv '" << pids_ << ".tmp' '" << pids_
                          << "'\n"
                             "wait\n";
  ::chmod(program_.c_str(), 0755);
}

std::vector<pid_t> WaitingArchiver::WaitUntilRunning() const {
  for (int i = 0; i < kTries; ++i) {
    std::istringstream words(ReadAll(pids_));
    std::vector<pid_t> ids;
    for (pid_t id = 0; words >> id;) ids.push_back(id);
    // Exactly two ids means the rename has happened. A file that is still missing reads as empty
    // and yields zero ids, so the loop keeps waiting.
    if (ids.size() == 2) return ids;
    std::this_thread::sleep_for(kPause);
  }
  return {};
}

InterruptedRun InterruptQxDuringExtraction(const WaitingArchiver& archiver, const std::vector<std::string>& args,
                                           int signal) {
  InterruptedRun run;
  const std::string qx = std::string(QX_BINARY_DIR) + "/src/qx", errors = archiver.Folder() + "/qx-errors.txt";
  const char* path = std::getenv("PATH");
  const std::string searched = archiver.Folder() + ":" + (path ? path : "/usr/bin:/bin");
  std::vector<char*> argv{const_cast<char*>(qx.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // In the child, standard error is sent to qx-errors.txt so the parent can read it after
    // waitpid. Exit code 127 marks a failed execv.
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, STDERR_FILENO);
    ::setenv("PATH", searched.c_str(), 1);
    ::execv(qx.c_str(), argv.data());
    ::_exit(127);
  }
  // When fork fails, run keeps its defaults: exited is false and exitCode is -1.
  if (pid < 0) return run;
  run.archiverIds = archiver.WaitUntilRunning();
  ::kill(pid, signal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exited = WIFEXITED(status);
  run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
  run.errors = ReadAll(errors);
  return run;
}

bool ProcessEnds(pid_t pid) {
  for (int i = 0; i < kTries; ++i) {
    const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t paren = stat.rfind(')');
    // An empty read means /proc no longer lists the pid. Otherwise the state letter sits two
    // characters after the last ')', because the process name may itself contain parentheses, and
    // 'Z' marks a zombie.
    if (stat.empty() || (paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'Z')) return true;
    std::this_thread::sleep_for(kPause);
  }
  return false;
}

}  // namespace qx::test
