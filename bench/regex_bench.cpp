// The resource-list rewrite of the micro-client writer: the pattern
// ".*((data|Graphics\\Human|Graphics\\Weapon)\\.*)", case ignored, every match replaced by
// the patch prefix and group 1, over a 200,000-line package list. Also JSON parsing,
// writing and formatting of a micro-client configuration.
// With QX_REGEX_BENCH_LIST set, the package list is also written to that file so
// scripts/bench-regex.sh can time node on the very same text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/json/json_document.h"
#include "common/json/script_formatter.h"
#include "common/regex/regex_matcher.h"

namespace {

constexpr const char* kPattern = R"(.*((data|Graphics\\Human|Graphics\\Weapon)\\.*))";
constexpr const char* kReplacement = "D:\\新客户端\\补丁\\$1";

std::string MakePackageList(int lines) {
  static const char* folders[] = {"Data", "data",  "Graphics\\Human",  "Graphics\\Weapon",
                                  "Map",  "Sound", "Graphics\\Effect", "DATA"};
  static const char* names[] = {"Prguse", "Hum", "Weapon", "Objects", "Tiles", "Magic"};
  std::string list;
  unsigned state = 12345;
  for (int i = 0; i < lines; ++i) {
    state = state * 1103515245u + 12345u;
    const unsigned r = state >> 8;
    char line[160];
    std::snprintf(line, sizeof line, "E:\\热血传奇客户端\\%s\\%s%u.wzl|%u|%08x%08x\r\n", folders[r % 8],
                  names[(r / 8) % 6], r % 1000, r % 9000000, r, r * 2654435761u);
    list += line;
  }
  return list;
}

const std::string& PackageList() {
  static const std::string list = [] {
    std::string text = MakePackageList(200'000);
    if (const char* file = std::getenv("QX_REGEX_BENCH_LIST")) std::ofstream(file, std::ios::binary) << text;
    return text;
  }();
  return list;
}

void BM_ResourceListRewrite(benchmark::State& state) {
  const std::string& list = PackageList();
  for (auto _ : state) {
    qx::RegexMatcher matcher;
    matcher.Run(kPattern, list, false, false, true);
    benchmark::DoNotOptimize(matcher.Replace(kReplacement));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * list.size()));
}
BENCHMARK(BM_ResourceListRewrite)->Unit(benchmark::kMillisecond);

void BM_PrefixEveryWord(benchmark::State& state) {
  const std::string& list = PackageList();
  for (auto _ : state) {
    qx::RegexMatcher matcher;
    matcher.Run("(\\S+)", list, false, false, true);
    benchmark::DoNotOptimize(matcher.Replace("D:\\$1"));
  }
}
BENCHMARK(BM_PrefixEveryWord)->Unit(benchmark::kMillisecond);

const std::string kConfig =
    R"({"port":"7000","path":"D:/Mir/","list":["a","b"],"servers":[{"ip":"1.2.3.4","port":7100},)"
    R"({"ip":"5.6.7.8","port":7200}],"note":"公告\r\n第二行","limits":{"max":5000,"rate":1.5}})";

void BM_JsonParseSetWrite(benchmark::State& state) {
  for (auto _ : state) {
    qx::JsonDocument document;
    document.Parse(kConfig);
    document.SetText("port", "7100");
    benchmark::DoNotOptimize(document.ToText());
  }
}
BENCHMARK(BM_JsonParseSetWrite);

void BM_FormatConfig(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qx::FormatScript(kConfig));
}
BENCHMARK(BM_FormatConfig);

}  // namespace
