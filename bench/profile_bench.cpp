// INI item reads and writes: single items on a 5,000-line file, and 5,997 writes (three
// tables of 1,999 keys) one by one against the one-pass batch.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_folder.h"
#include "common/files/file_ops.h"
#include "common/profile/profile_file.h"

namespace {

using qx::bench::BenchFolder;

// 5,000 lines: 100 sections of 49 items.
std::string FiveThousandLines() {
  // 100 sections of one header line plus 49 items give 5,000 lines; values run from "Value 0" to
  // "Value 4899" (99 × 49 + 48).
  std::string text;
  for (int s = 0; s < 100; ++s) {
    text += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < 49; ++k) text += "Key" + std::to_string(k) + "=Value " + std::to_string(s * 49 + k) + "\r\n";
  }
  return text;
}

// 3 sections × 1,999 keys = 5,997 items; each value is 650 − key % 100, so key 1 gives 649, key
// 100 gives 650 and key 199 gives 551.
std::vector<qx::ProfileItem> IntervalTables() {
  std::vector<qx::ProfileItem> items;
  for (const char* section : {"HitSpeed", "MagicSpeed", "RunSpeed"})
    for (int key = 1; key <= 1999; ++key) items.push_back({section, std::to_string(key), std::to_string(650 - key % 100)});
  return items;
}

void BM_ReadItem5000Lines(benchmark::State& state) {
  BenchFolder folder;
  const std::string file = folder.path + "/big.ini";
  qx::WriteBytes(file, FiveThousandLines());
  // The names point at the file's last section and its last key, so the lookup has to pass all
  // 5,000 lines.
  for (auto _ : state) benchmark::DoNotOptimize(qx::ReadItem(file, "section99", "key48", ""));
}
BENCHMARK(BM_ReadItem5000Lines);

void BM_WriteItem5000Lines(benchmark::State& state) {
  BenchFolder folder;
  const std::string file = folder.path + "/big.ini";
  qx::WriteBytes(file, FiveThousandLines());
  int i = 0;
  // ++i makes each written value differ from the one already in the file.
  for (auto _ : state) qx::WriteItem(file, "Section50", "Key20", std::to_string(++i));
}
BENCHMARK(BM_WriteItem5000Lines);

void BM_IntervalTablesOneByOne(benchmark::State& state) {
  BenchFolder folder;
  const auto items = IntervalTables();
  for (auto _ : state) {
    const std::string file = folder.path + "/one.ini";
    // Removing the file first makes each pass build the three tables from nothing, just as the
    // batch benchmark does.
    qx::RemoveFile(file);
    for (const auto& item : items) qx::WriteItem(file, item.section, item.key, item.value);
  }
  state.counters["writes"] = static_cast<double>(items.size());
}
// One pass is 5,997 separate writes, so each run does a single iteration and the result is
// averaged over three repetitions.
BENCHMARK(BM_IntervalTablesOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_IntervalTablesBatch(benchmark::State& state) {
  BenchFolder folder;
  const auto items = IntervalTables();
  for (auto _ : state) {
    const std::string file = folder.path + "/batch.ini";
    qx::RemoveFile(file);
    qx::WriteItems(file, items);
  }
  state.counters["writes"] = static_cast<double>(items.size());
}
BENCHMARK(BM_IntervalTablesBatch)->Unit(benchmark::kMillisecond);

}  // namespace
