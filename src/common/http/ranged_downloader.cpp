#include "common/http/ranged_downloader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "common/digest/md5.h"
#include "common/files/file_replacement.h"
#include "common/http/download_name.h"
#include "common/http/download_request.h"
#include "common/http/http_headers.h"
#include "common/platform/clock.h"
#include "common/platform/stop_token.h"

namespace qx {
namespace {

constexpr int kDefaultBlockKiB = 256;
constexpr int kMaxBlockKiB = 64 * 1024;  // a block is held in memory by its worker
constexpr int kMaxWorkers = 64;
constexpr int kTries = 3;
constexpr std::int64_t kRetryPauseMs = 10;

std::string WriteFailureText(int error) {
  return error == ENOSPC ? "写入文件失败：磁盘空间不足" : "写入文件失败：" + std::string(std::strerror(error));
}

bool WriteAllAt(FileHandle& file, std::string_view bytes, std::int64_t offset, int& error) {
  if (file.WriteAt(bytes, offset)) return true;
  error = errno;
  return false;
}

}  // namespace

// One Download: the workers share the next block to fetch, the end of what is written,
// and the first failure, all under one lock. A worker writes its block only when the file
// has reached the block's start, so the file grows in order; a failure or a stop wakes
// every waiting worker at once.
class BlockRun {
 public:
  BlockRun(RangedDownloader& owner, FileHandle& file, std::int64_t blockBytes, const StopToken& stop)
      : owner_(owner), file_(file), blockBytes_(blockBytes), stop_(stop) {
    source_.url = owner.url_;
    source_.referer = owner.referer_;
    source_.caFile = owner.caFile_;
    source_.inet = owner.usesInet_;
    source_.stop = &stop;
  }

  void Work() {
    HttpSession session;
    HttpOutcome outcome;
    outcome.body.reserve(static_cast<std::size_t>(blockBytes_));
    for (;;) {
      std::int64_t start = 0;
      {
        std::lock_guard lock(mutex_);
        if (Ended() || next_ >= owner_.totalSize_) return;
        start = next_;
        next_ += blockBytes_;
      }
      if (!Fetch(session, outcome, start) || !WaitForTurn(start) || !Write(outcome.body, start)) return;
    }
  }

  std::int64_t Written() const { return written_; }
  const std::string& Failure() const { return failure_; }

 private:
  bool Ended() const { return !failure_.empty() || stop_.StopRequested(); }

  void Fail(std::string reason) {
    std::lock_guard lock(mutex_);
    if (failure_.empty()) failure_ = std::move(reason);
    turn_.notify_all();
  }

  bool Fetch(HttpSession& session, HttpOutcome& outcome, std::int64_t start) {
    HttpExchange exchange = RangeExchange(source_, start, start + blockBytes_ - 1);
    exchange.maxBodyBytes = blockBytes_;
    BlockCheck check;
    for (int attempt = 0; attempt < kTries; ++attempt) {
      if (attempt > 0 && !stop_.Pause(SteadyClock(), kRetryPauseMs)) break;
      RunExchange(exchange, session, outcome);
      check = CheckBlock(outcome, start, blockBytes_, owner_.totalSize_);
      if (check.verdict != BlockVerdict::kBad || stop_.StopRequested()) break;
    }
    if (stop_.StopRequested()) return false;
    if (check.verdict == BlockVerdict::kPastEnd) {
      Fail("下载的文件大小不符：服务器在 " + std::to_string(start) + " 字节处结束，应为 " +
           std::to_string(owner_.totalSize_) + " 字节");
      return false;
    }
    if (check.verdict == BlockVerdict::kBad) {
      Fail("下载失败，" + check.reason);
      return false;
    }
    return true;
  }

  // Waits until the file has reached start; false when the download ended meanwhile.
  bool WaitForTurn(std::int64_t start) {
    std::unique_lock lock(mutex_);
    // A stop has no way to wake the wait, so the wait looks at it regularly.
    while (written_ != start && !Ended()) turn_.wait_for(lock, std::chrono::milliseconds(StopToken::kCheckEveryMs));
    return !Ended();
  }

  bool Write(const std::string& block, std::int64_t start) {
    int error = 0;
    if (!WriteAllAt(file_, block, start, error)) {
      Fail(WriteFailureText(error));
      return false;
    }
    const std::int64_t written = start + static_cast<std::int64_t>(block.size());
    // Reported before the next block may be written, so the reports come in file order,
    // and under no lock.
    if (owner_.progress_) owner_.progress_(owner_.totalSize_, written, owner_.url_);
    std::lock_guard lock(mutex_);
    written_ = written;
    turn_.notify_all();
    return true;
  }

  RangedDownloader& owner_;
  FileHandle& file_;
  const std::int64_t blockBytes_;
  const StopToken& stop_;
  DownloadSource source_;
  std::mutex mutex_;
  std::condition_variable turn_;
  std::int64_t next_ = 0;     // start of the next block to fetch
  std::int64_t written_ = 0;  // the file's length so far
  std::string failure_;
};

bool RangedDownloader::Open(const std::string& url, bool preferInet) {
  url_ = url;
  opened_ = false;
  totalSize_ = 0;
  fileName_.clear();
  errorText_.clear();
  if (!IsWebAddress(url)) {
    errorText_ = "下载地址必须以 http:// 或 https:// 开头";
    return false;
  }
  StopToken never;
  DownloadSource source{url, referer_, caFile_, preferInet, stop_ ? stop_ : &never};
  HttpExchange exchange = RangeExchange(source, 0, 0);
  exchange.headersOnly = true;
  HttpSession session;
  HttpOutcome outcome;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt == 1) {
      source.inet = !preferInet;
      exchange.headers = RangeExchange(source, 0, 0).headers;
    }
    RunExchange(exchange, session, outcome);
    usesInet_ = source.inet;
    if (outcome.failure == HttpFailure::kNone && outcome.status >= 200 && outcome.status <= 299) break;
  }
  if (outcome.failure != HttpFailure::kNone || outcome.status < 200 || outcome.status > 299) {
    errorText_ = "请求url异常，状态码：" + std::to_string(outcome.status);
    if (outcome.failure != HttpFailure::kNone) errorText_ += "，" + ExchangeFailureText(outcome);
    return false;
  }
  const std::string contentRange = HeaderValue(outcome.headers, "Content-Range");
  const std::int64_t total = AnnouncedTotalSize(contentRange);
  if (total < 0) {
    errorText_ = "无法得到下载文件大小";
    return false;
  }
  // A part answered for byte 0 means the resource has one at least: a size of 0 ("bytes
  // 0-0/0") contradicts its own range, and would leave no block to check.
  if (total == 0) {
    errorText_ = "无法得到下载文件大小（Content-Range: " + contentRange + "）";
    return false;
  }
  totalSize_ = total;
  fileName_ = DownloadFileName(url, HeaderValue(outcome.headers, "Content-Disposition"));
  opened_ = true;
  return true;
}

bool RangedDownloader::Download(const std::string& path, int workers, int blockKiB, std::string_view expectedMd5) {
  errorText_.clear();
  if (!opened_) {
    errorText_ = "下载地址尚未打开";
    return false;
  }
  FileReplacement file;
  if (!file.Begin(path)) {
    errorText_ = "打开本地文件失败";
    return false;
  }
  const int blockKiBUsed = std::clamp(blockKiB <= 0 ? kDefaultBlockKiB : blockKiB, 1, kMaxBlockKiB);
  const std::int64_t blockBytes = std::int64_t{blockKiBUsed} * 1024;
  const std::int64_t blocks = std::max<std::int64_t>(1, (totalSize_ + blockBytes - 1) / blockBytes);
  const int workerCount = static_cast<int>(std::min<std::int64_t>({std::max(workers, 1), kMaxWorkers, blocks}));

  StopToken never;
  const StopToken& stop = stop_ ? *stop_ : never;
  BlockRun run(*this, file.File(), blockBytes, stop);
  std::vector<std::thread> threads;
  for (int i = 0; i < workerCount; ++i) threads.emplace_back([&run] { run.Work(); });
  for (std::thread& thread : threads) thread.join();

  if (stop.StopRequested()) {
    errorText_ = "下载已停止";
  } else if (!run.Failure().empty()) {
    errorText_ = run.Failure();
  } else if (run.Written() != totalSize_) {
    errorText_ =
        "下载的文件大小不符：" + std::to_string(run.Written()) + " 字节，应为 " + std::to_string(totalSize_) + " 字节";
  } else if (!expectedMd5.empty()) {
    const std::string digest = Md5OfFile(file.TemporaryPath());
    if (!EqualsNoCaseAscii(digest, expectedMd5))
      errorText_ = "下载的文件校验失败：MD5 为 " + digest + "，应为 " + std::string(expectedMd5);
  }
  if (errorText_.empty() && !file.Commit()) errorText_ = "写入文件失败：" + std::string(std::strerror(errno));
  if (!errorText_.empty()) {
    file.Abandon();
    return false;
  }
  return true;
}

}  // namespace qx
