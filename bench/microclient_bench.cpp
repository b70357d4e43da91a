// Kind detection on a large micro-client folder against find(1):
// - DetectKind on 50,000 files in 250 folders, one non-PE .exe in each folder, and the
//   deciding MirPatchSvr.exe in the folder that sorts last, so every executable is read;
// - `find F -iname '*.exe'` on the same folder, as a whole process.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/platform/linux/child_process.h"
#include "microclient/micro_kind.h"
#include "bench_folder.h"

namespace {

using qx::linux_platform::ChildOutput;
using qx::linux_platform::RunChild;

constexpr int kFolders = 250;
constexpr int kFilesPerFolder = 200;

// The folder, made once for the whole program and removed at its end.
class MicroClientTree {
 public:
  MicroClientTree() {
    for (int folder = 0; folder < kFolders; ++folder) {
      const std::string path = root_ + "/data" + std::to_string(folder);
      std::filesystem::create_directory(path);
      std::ofstream(path + "/tool.exe") << "MZ not a PE image";
      for (int file = 1; file < kFilesPerFolder; ++file) std::ofstream(path + "/f" + std::to_string(file) + ".wzl");
    }
    // "zz" sorts after every "data…" folder; the folder holds one file of the 50,000.
    std::filesystem::create_directory(root_ + "/zz");
    std::filesystem::rename(root_ + "/data0/f1.wzl", root_ + "/zz/MirPatchSvr.exe");
  }
  const std::string& root() const { return folder_.path; }

 private:
  qx::bench::BenchFolder folder_;
  const std::string& root_ = folder_.path;
};

const MicroClientTree& Tree() {
  static const MicroClientTree tree;
  return tree;
}

void BM_DetectKind(benchmark::State& state) {
  const std::string& root = Tree().root();
  for (auto _ : state)
    if (qx::DetectKind(root) != "BLUE") state.SkipWithError("the last executable did not decide");
  state.counters["executables"] = static_cast<double>(qx::ExecutablesBelow(root).size());
}
BENCHMARK(BM_DetectKind)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindExe(benchmark::State& state) {
  const std::string& root = Tree().root();
  for (auto _ : state) RunChild({"find", root, "-iname", "*.exe"}, ChildOutput::kDiscard);
}
BENCHMARK(BM_FindExe)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
