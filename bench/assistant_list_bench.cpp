// The "预设内挂" write and the server list generator. The GEE write goes into a 3,000-line
// !Setup.txt and a 1,000-line launcher Config.ini, one pass per file against one file
// replacement per item; generate fills a template of 10 MB holding 100,000 placeholders
// (sizes 1, 2, 4 and 8 MB too, to show the time grows linearly).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_folder.h"
#include "common/paths/drive_map.h"
#include "common/profile/profile_file.h"
#include "engine/assistant/assistant.h"
#include "engine/engine_family.h"
#include "launcher/server_list/server_list.h"

namespace {

namespace fs = std::filesystem;

using qx::bench::BenchDrive;

// D:\Mir\ with a 3,000-line Mir200\!Setup.txt and a 1,000-line 登录器\Config.ini, the GEE
// lists built from them.
struct AssistantSetup {
  BenchDrive drive;
  qx::AssistantPage page;
  const std::string setup = drive.folder.path + "/Mir/Mir200/!Setup.txt";
  const std::string launcher = drive.folder.path + "/Mir/登录器/Config.ini";
  AssistantSetup() {
    fs::create_directories(drive.folder.path + "/Mir/Mir200");
    fs::create_directories(drive.folder.path + "/Mir/登录器");
    std::ofstream(setup) << Lines("Setup", 3000);
    std::ofstream(launcher) << Lines("Setup", 1000);
    qx::BuildAssistantLists(page, "D:\\Mir\\", "D:\\Mir\\登录器\\", qx::kGee);
  }
  // Other sections first, then the section with the assistant's keys at its end.
  static std::string Lines(const char* section, int count) {
    std::string text;
    for (int i = 0; i < count - 200; ++i) {
      if (i % 100 == 0) text += "[Other" + std::to_string(i) + "]\r\n";
      text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    }
    text += std::string("[") + section + "]\r\n";
    for (int i = 0; i < 199; ++i) text += "Filler" + std::to_string(i) + "=1\r\n";
    return text;
  }
};

void BM_AssistantWriteOnePassPerFile(benchmark::State& state) {
  AssistantSetup s;
  for (auto _ : state) {
    const qx::AssistantWriteResult result = qx::WriteAssistantFiles(s.page, "D:\\Mir\\", "D:\\Mir\\登录器\\");
    benchmark::DoNotOptimize(result.failed.size());
  }
  state.counters["items"] = static_cast<double>(qx::AssistantServerItems(s.page).size() +
                                                qx::AssistantLauncherItems(s.page).size());
}
BENCHMARK(BM_AssistantWriteOnePassPerFile)->Unit(benchmark::kMillisecond);

void BM_AssistantWriteItemByItem(benchmark::State& state) {
  AssistantSetup s;
  for (auto _ : state) {
    for (const qx::ProfileItem& item : qx::AssistantServerItems(s.page))
      qx::WriteItem("D:\\Mir\\Mir200\\!Setup.txt", item.section, item.key, item.value);
    for (const qx::ProfileItem& item : qx::AssistantLauncherItems(s.page))
      qx::WriteItem("D:\\Mir\\登录器\\Config.ini", item.section, item.key, item.value);
  }
}
BENCHMARK(BM_AssistantWriteItemByItem)->Unit(benchmark::kMillisecond);

// A template of state.range(0) MB with 10,000 placeholders per MB, all five kinds.
void BM_FillPlaceholders(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
  const std::size_t placeholders = static_cast<std::size_t>(state.range(0)) * 10000;
  const std::string_view kinds[] = {"{名称}", "{服务端IP}", "{服务端端口}", "{微端IP}", "{微端端口}"};
  std::string text;
  text.reserve(bytes);
  const std::size_t gap = bytes / placeholders;
  for (std::size_t i = 0; i < placeholders; ++i) {
    text += kinds[i % 5];
    text.append(gap > 20 ? gap - 20 : 1, 'x');
  }
  const std::array<std::string, 5> values = {"一区", "10.0.0.5", "7000", "10.0.0.6", "8000"};
  for (auto _ : state) benchmark::DoNotOptimize(qx::FillPlaceholders(text, values));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["placeholders"] = static_cast<double>(placeholders);
}
BENCHMARK(BM_FillPlaceholders)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
