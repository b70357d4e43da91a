// Md5OfFile on files of 1 MiB and 256 MiB (read from the page cache), and Md5OfBytes on
// 1 MiB in memory: the digest alone, the bound for the file form.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "common/digest/md5.h"
#include "bench_folder.h"

namespace {

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 2654435761u >> 13);
  return bytes;
}

// A file of the size in a folder of its own, removed at the end.
struct BenchFile {
  qx::bench::BenchFolder folder;
  std::string path = folder.path + "/data.bin";
  explicit BenchFile(std::size_t size) {
    const std::string block = Pattern(1 << 20);
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < size; written += block.size())
      out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - written)));
  }
};

void BM_Md5OfFile(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const BenchFile file(size);
  benchmark::DoNotOptimize(qx::Md5OfFile(file.path));  // into the page cache
  for (auto _ : state) benchmark::DoNotOptimize(qx::Md5OfFile(file.path));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_Md5OfFile)->Arg(1 << 20)->Arg(256 << 20)->Unit(benchmark::kMillisecond);

void BM_Md5OfBytes(benchmark::State& state) {
  const std::string bytes = Pattern(1 << 20);
  for (auto _ : state) benchmark::DoNotOptimize(qx::Md5OfBytes(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Md5OfBytes)->Unit(benchmark::kMillisecond);

}  // namespace
