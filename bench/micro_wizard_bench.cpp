// The new micro-client wizard's launcher search and one watcher pass:
// - FirstLauncherFolder on a 100,000-file tree (500 folders of 200 files, the launcher's
//   NewopUI.Pak in the folder that sorts last), against `find D -iname NewopUI.Pak -print
//   -quit` as a whole process;
// - one PakLoadWatcher pass (LoadPakIntoServer finding nothing new) over a server log of
//   2 MB holding one handled start message, on the fake window system.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/console_ui.h"
#include "common/platform/fake/fake_platform.h"
#include "common/platform/linux/child_process.h"
#include "microclient/new_micro_drop.h"
#include "microclient/watch/pak_loading.h"
#include "bench_folder.h"

namespace {

using qx::linux_platform::ChildOutput;
using qx::linux_platform::RunChild;

constexpr int kFolders = 500;
constexpr int kFilesPerFolder = 200;

// The tree, made once for the whole program and removed at its end.
class LauncherTree {
 public:
  LauncherTree() {
    for (int folder = 0; folder < kFolders; ++folder) {
      const std::string path = root() + "/data" + std::to_string(folder);
      std::filesystem::create_directory(path);
      for (int file = 0; file < kFilesPerFolder; ++file) std::ofstream(path + "/f" + std::to_string(file) + ".wzl");
    }
    std::filesystem::create_directory(root() + "/zz");  // sorts after every data… folder
    std::filesystem::rename(root() + "/data0/f0.wzl", root() + "/zz/NewopUI.Pak");
  }
  const std::string& root() const { return folder_.path; }

 private:
  qx::bench::BenchFolder folder_;
};

const LauncherTree& Tree() {
  static const LauncherTree tree;
  return tree;
}

void BM_FirstLauncherFolder(benchmark::State& state) {
  const std::string& root = Tree().root();
  for (auto _ : state)
    if (qx::FirstLauncherFolder(root) != root + "/zz") state.SkipWithError("the launcher was not found");
}
BENCHMARK(BM_FirstLauncherFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindQuit(benchmark::State& state) {
  const std::string& root = Tree().root();
  for (auto _ : state) RunChild({"find", root, "-iname", "NewopUI.Pak", "-print", "-quit"}, ChildOutput::kDiscard);
}
BENCHMARK(BM_FindQuit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WatcherPassOver2MbLog(benchmark::State& state) {
  qx::test::FakePlatform fake;
  qx::test::FakeWindows& windows = fake.windows;
  const auto server = windows.Add({0, 0, 0, 500, 0, "翎风引擎 微端服务器", "TFrmMain"});
  const auto pages = windows.Add({0, server, 0, 500, 0, "", "TPageControl"});
  const auto sheet = windows.Add({0, pages, 0, 500, 0, "信息日志", "TTabSheet"});
  std::string log = "启动服务完成\r\n";
  while (log.size() < 2 * 1024 * 1024) log += "[12:00:00] 客户端 192.168.1.10 下载 data\\hum.wzl 完成\r\n";
  windows.Add({0, sheet, 0, 500, 0, log, "TMemo"});
  qx::StopToken stop;
  qx::cli::ConsoleUi ui;  // asks nothing, posts at once
  const qx::WatchContext context{fake.platform, stop, "D:\\GEE微端\\", ui, {}};
  qx::StartMessages messages{1, false, 0};  // the one message is handled already
  for (auto _ : state)
    if (qx::LoadPakIntoServer(context, server, messages) != qx::LoadOutcome::kNothingNew)
      state.SkipWithError("the pass found something new");
}
BENCHMARK(BM_WatcherPassOver2MbLog)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
