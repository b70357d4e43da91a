// The one-click speed limit as a whole (three interval tables of 1,999 keys, the engine
// and gate items) against the same 5,997 table items written one by one with single-item
// writes, each starting from a gate without tables.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/files/file_ops.h"
#include "common/profile/profile_file.h"
#include "engine/engine_family.h"
#include "engine/speed_limit.h"
#include "silent_ui.h"

namespace {

namespace fs = std::filesystem;

using qx::bench::SilentUi;

const char* const kTables[] = {"RunGate/HitIntervals.ini", "RunGate/SpellIntervals.ini", "RunGate/RunIntervals.ini"};

// A GEE server (host folder, used as ServerRoot) with the engine's three frame-time pairs.
struct GeeServer {
  std::string root;
  GeeServer() {
    std::string pattern = (fs::temp_directory_path() / "qx-bench-XXXXXX").string();
    root = std::string(::mkdtemp(pattern.data())) + "/";
    fs::create_directories(root + "Mir200");
    fs::create_directories(root + "RunGate");
    qx::WriteBytes(root + "Mir200/!Setup.txt",
                   "[Setup]\r\nHitFrameTime=700\r\nIncSpeedDecInterval=10\r\nMagicHitFrameTime2=900\r\n"
                   "IncSpellSpeedDecInterval=20\r\nMoveFrameTime=600\r\nIncMoveSpeedDecInterval=5\r\n");
    qx::WriteBytes(root + "RunGate/Config.ini", "[GameGate]\r\nTitle=x\r\n[Hit]\r\nEnabled=1\r\n");
  }
  ~GeeServer() { fs::remove_all(root); }
  void RemoveTables() const {
    for (const char* table : kTables) qx::RemoveFile(root + table);
  }
};

void BM_OneClickSpeedLimit(benchmark::State& state) {
  GeeServer server;
  SilentUi ui;
  for (auto _ : state) {
    state.PauseTiming();
    server.RemoveTables();
    state.ResumeTiming();
    qx::OneClickSpeedLimit(server.root, qx::kGee, "-50", ui);
  }
  state.counters["items"] = 3.0 * 1999;
}
BENCHMARK(BM_OneClickSpeedLimit)->Unit(benchmark::kMillisecond);

void BM_SpeedLimitTablesOneByOne(benchmark::State& state) {
  GeeServer server;
  const int bases[] = {700, 900, 600}, decrements[] = {10, 20, 5};
  for (auto _ : state) {
    state.PauseTiming();
    server.RemoveTables();
    state.ResumeTiming();
    for (int t = 0; t < 3; ++t)
      for (const qx::ProfileItem& item : qx::IntervalTable(bases[t], decrements[t], -50))
        qx::WriteItem(server.root + kTables[t], item.section, item.key, item.value);
  }
  state.counters["items"] = 3.0 * 1999;
}
BENCHMARK(BM_SpeedLimitTablesOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
