// The remote notice on a 10 MB note (about 60,000 file lines): reading the grammar, the
// read that swaps the record in, and what a reader pays for its snapshot against copying
// the record under a lock.
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>

#include "remote/notice_grammar.h"
#include "remote/remote_notice.h"

namespace {

const std::string& LargeNote() {
  static const std::string note = [] {
    std::string text =
        "-更新开始--版本号-【38】-版本号--在线接口-【http://127.0.0.1/zx】-在线接口--反馈接口-【http://127.0.0.1/f】-反馈接口-"
        "-网盘-【http://127.0.0.1/d】-网盘--自动-【http://127.0.0.1/u.zip】-自动--强制更新版本-【1】-强制更新版本-"
        "-日志-【V38】-日志--更新结束--文件开始-";
    for (int i = 0; text.size() < 10u * 1024 * 1024; ++i)
      text += "-文件-【file" + std::to_string(i) + ".zip】-【http://127.0.0.1/" + std::to_string(i) +
              ".zip】-更新-【0123456789abcdef0123456789abcdef】-【工具】-\r\n";
    return text + "-文件结束-";
  }();
  return note;
}

void BM_ParseNotice(benchmark::State& state) {
  for (auto _ : state) {
    qx::NoticeRecord record;
    benchmark::DoNotOptimize(qx::ParseNotice(LargeNote(), record));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargeNote().size()));
}
BENCHMARK(BM_ParseNotice)->Unit(benchmark::kMillisecond);

void BM_ReadNoteAndSwap(benchmark::State& state) {
  qx::RemoteNotice notice;
  for (auto _ : state) benchmark::DoNotOptimize(notice.ReadNote(LargeNote()));
}
BENCHMARK(BM_ReadNoteAndSwap)->Unit(benchmark::kMillisecond);

void BM_ReaderSnapshot(benchmark::State& state) {
  qx::RemoteNotice notice;
  notice.ReadNote(LargeNote());
  for (auto _ : state) benchmark::DoNotOptimize(notice.Snapshot()->files.size());
}
BENCHMARK(BM_ReaderSnapshot);

// The other guard the record could have had: a lock held while a reader copies it.
void BM_ReaderCopyUnderLock(benchmark::State& state) {
  qx::RemoteNotice notice;
  notice.ReadNote(LargeNote());
  const auto record = notice.Snapshot();
  std::mutex mutex;
  for (auto _ : state) {
    std::lock_guard lock(mutex);
    const qx::NoticeRecord copy = *record;
    benchmark::DoNotOptimize(copy.files.size());
  }
}
BENCHMARK(BM_ReaderCopyUnderLock)->Unit(benchmark::kMicrosecond);

}  // namespace
