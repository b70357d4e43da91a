// The platform layer against the system's own tools:
// - RefreshRunningProcesses with 300 extra sleeping processes, against a whole
//   `ps -eo pid,args` process;
// - DeleteFolderTree of 50,000 small files, against `rm -rf`;
// - RunCommand capturing 100 MB, against `sh -c 'cmd > file'`.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/filesys/folder_ops.h"
#include "common/platform/linux/child_process.h"
#include "common/platform/platform.h"
#include "common/process/running_processes.h"

// Passed to posix_spawnp so each sleeper inherits this process's environment, and "sleep" is
// looked up through its PATH.
extern char** environ;

namespace {

using qx::linux_platform::ChildOutput;
using qx::linux_platform::RunChild;

constexpr int kSleepers = 300;
constexpr int kFiles = 50000;
// A pipeline that prints exactly 100,000,000 bytes of 'x'; the size check and the bytes counters
// of both 100 MB benchmarks rely on that count.
constexpr const char* kHundredMegabytes = "head -c 100000000 /dev/zero | tr '\\0' x";

// 300 sleeping processes for the process benchmarks, ended when the program ends.
class Sleepers {
 public:
  // A spawn that fails is skipped, so pids_ may hold fewer than 300 and the process benchmarks
  // then run with fewer extra processes.
  Sleepers() {
    char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("600"), nullptr};
    for (int i = 0; i < kSleepers; ++i) {
      pid_t pid = 0;
      if (::posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ) == 0) pids_.push_back(pid);
    }
  }
  // Every sleeper is killed before any wait, so no waitpid blocks on a sleeper still counting its
  // 600 seconds; the waits reap them all.
  ~Sleepers() {
    for (pid_t pid : pids_) ::kill(pid, SIGKILL);
    for (pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
  }

 private:
  std::vector<pid_t> pids_;
};

// A function-local static: spawned on the first call, shared by both process benchmarks and ended
// at program exit.
void EnsureSleepers() { static Sleepers sleepers; }

std::string TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qx-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

// 50,000 files of 16 bytes in 50 folders of 1,000.
std::string MakeTree() {
  // 50 folders of 1,000 files, each holding "sixteen bytes.\r\n", which is 14 characters plus CR
  // LF, 16 bytes.
  const std::string root = TempFolder();
  for (int folder = 0; folder < kFiles / 1000; ++folder) {
    const std::string path = root + "/d" + std::to_string(folder);
    std::filesystem::create_directory(path);
    for (int file = 0; file < 1000; ++file) std::ofstream(path + "/f" + std::to_string(file) + ".txt") << "sixteen bytes.\r\n";
  }
  return root;
}

void BM_RefreshRunningProcesses(benchmark::State& state) {
  EnsureSleepers();
  qx::Platform& platform = qx::SystemPlatform();
  for (auto _ : state) qx::RefreshRunningProcesses(platform);
  // Read after the loop, so the count is from the last refresh and includes the sleepers.
  state.counters["processes"] = static_cast<double>(qx::RunningProcesses()->ProcessIds.size());
}
BENCHMARK(BM_RefreshRunningProcesses)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PsProcess(benchmark::State& state) {
  EnsureSleepers();
  for (auto _ : state) RunChild({"ps", "-eo", "pid,args"}, ChildOutput::kDiscard);
}
BENCHMARK(BM_PsProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeleteFolderTree(benchmark::State& state) {
  for (auto _ : state) {
    // Building the tree is left out of the time; a new tree is needed each iteration because the
    // timed deletion removes it, and Iterations(5) keeps the builds of 50,000 files to five.
    state.PauseTiming();
    const std::string root = MakeTree();
    state.ResumeTiming();
    if (!qx::DeleteFolderTree(root)) state.SkipWithError("the tree was not removed");
  }
}
BENCHMARK(BM_DeleteFolderTree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_RmRf(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string root = MakeTree();
    state.ResumeTiming();
    RunChild({"rm", "-rf", root}, ChildOutput::kDiscard);
  }
}
BENCHMARK(BM_RmRf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_RunCommand100MB(benchmark::State& state) {
  for (auto _ : state) {
    const std::string output = qx::SystemPlatform().commands.RunCommand(kHundredMegabytes);
    // Any shortfall from 100,000,000 bytes means the capture stopped early, and the run is marked
    // as failed.
    if (output.size() != 100000000) state.SkipWithError("output cut short");
  }
  // Counted as iterations times 100,000,000; with the five fixed iterations that is 500,000,000
  // bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 100000000);
}
BENCHMARK(BM_RunCommand100MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ShellToFile100MB(benchmark::State& state) {
  const std::string folder = TempFolder();
  // Every iteration overwrites the same out file; the folder is removed once the loop ends.
  for (auto _ : state) RunChild({"sh", "-c", std::string(kHundredMegabytes) + " > " + folder + "/out"}, ChildOutput::kDiscard);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 100000000);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ShellToFile100MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
