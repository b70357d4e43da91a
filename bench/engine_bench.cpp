// The engine page's two heavy jobs: a full Write configuration on the sample installation
// (gathered into one pass per file, against one file replacement per item), and the server
// list scan over 26 mapped drives with 2,000 top-level folders each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "cli/console_ui.h"
#include "common/paths/drive_map.h"
#include "common/profile/profile_file.h"
#include "engine/config_writer.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/sample_installation.h"
#include "engine/server_files.h"
#include "engine/version_info.h"
#include "tool/server_scan.h"

namespace {

namespace fs = std::filesystem;

using qx::bench::BenchDrive;
using qx::bench::BenchFolder;

// Every item written on its own, each a file replacement: the writer without gathering.
class ItemByItemFiles : public qx::InstallationFiles {
 public:
  using InstallationFiles::InstallationFiles;
  void WriteItem(const std::string& file, std::string_view section, std::string_view key,
                 std::string_view value) override {
    InstallationFiles::WriteItem(file, section, key, value);
    Flush();
  }
};

// The sample installation of GEE系 on D:, and its page as Read version information fills it.
struct SampleSetup {
  BenchDrive drive;  // the installation is built on D:
  qx::EnginePage page;
  SampleSetup() {
    qx::BuildSampleInstallation("D:\\Mir\\", qx::kGee);
    page.当前选择目录 = "D:\\Mir\\";
    page.选择夹 = qx::kGee;
    qx::cli::ConsoleUi ui;
    qx::ReadVersionInformation(page, {}, ui);
  }
};

template <typename Files>
void WriteSample(benchmark::State& state) {
  SampleSetup sample;
  int replacements = 0;
  for (auto _ : state) {
    Files files(sample.page.当前选择目录);
    qx::WriteServerConfiguration(sample.page.配置, sample.page.选择夹, files);
    files.Flush();
    replacements = files.Replacements();
  }
  state.counters["file_replacements"] = replacements;
}

void BM_WriteConfiguration(benchmark::State& state) { WriteSample<qx::InstallationFiles>(state); }
BENCHMARK(BM_WriteConfiguration)->Unit(benchmark::kMillisecond);

void BM_WriteConfigurationItemByItem(benchmark::State& state) { WriteSample<ItemByItemFiles>(state); }
BENCHMARK(BM_WriteConfigurationItemByItem)->Unit(benchmark::kMillisecond);

// 26 drives A: to Z:, each with 2,000 top-level folders; every 100th holds Mir200.
struct ScanSetup {
  BenchFolder folder;
  qx::DriveMap map;
  std::vector<std::string> drives;
  ScanSetup() {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const fs::path root = fs::path(folder.path) / std::string(1, letter);
      for (int i = 0; i < 2000; ++i) {
        const fs::path server = root / ("folder" + std::to_string(i));
        fs::create_directories(i % 100 == 0 ? server / "Mir200" : server);
      }
      map.Set(letter, root.string());
      drives.push_back(std::string(1, letter) + ":");
    }
  }
};

void BM_ServerScan26Drives(benchmark::State& state) {
  static ScanSetup setup;  // 52,000 folders: made once for every run
  qx::ScopedDriveMap scope(setup.map);
  const std::string running = "C:\\Windows\\explorer.exe\r\nD:\\folder0\\Mir200\\M2Server.exe\r\n";
  std::size_t servers = 0;
  for (auto _ : state) {
    servers = 0;
    for (const qx::ServerListDrive& drive : qx::ScanServerFolders(setup.drives, running)) servers += drive.servers.size();
  }
  state.counters["servers"] = static_cast<double>(servers);
}
BENCHMARK(BM_ServerScan26Drives)->Unit(benchmark::kMillisecond);

}  // namespace
