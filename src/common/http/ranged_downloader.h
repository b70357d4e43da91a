#pragma once
// RangedDownloader: one file fetched in blocks by several workers at once, each block a
// ranged request, the blocks written in file order. The file is written under a
// temporary name beside the target and put in its place only when it is complete (and
// its digest matches, when one is given): a failed or stopped download leaves the target
// as it was.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qx {

class StopToken;

class RangedDownloader {
 public:
  // Called on the worker threads after every block written: (total size, bytes written
  // so far, URL).
  using ProgressCallback = std::function<void(std::int64_t, std::int64_t, const std::string&)>;

  // Probes the URL with a request for its first byte, first with the preferred transport
  // (preferInet: the downloader's own; else the request-object form), then with the
  // other; only the headers are read. True when the size is known; else ErrorText says
  // why ("请求url异常，状态码：" + status, "无法得到下载文件大小"; a size of 0 contradicts
  // the part answered and is no size).
  bool Open(const std::string& url, bool preferInet = true);

  // Writes the resource to path (Windows-form or host) with workers workers (0: 1) and
  // blocks of blockKiB KiB (0: 256 KiB). A block counts only as a 206 for exactly the
  // range asked (shorter only where the resource ends); a block is tried three times,
  // 10 ms apart. True when the whole resource is in place, with the digest expectedMd5
  // (32 hexadecimal digits) when one is given; else ErrorText says why.
  bool Download(const std::string& path, int workers, int blockKiB, std::string_view expectedMd5 = {});

  std::int64_t TotalSize() const { return totalSize_; }
  // The name the server offers, confined to a plain file name (empty when it is none).
  const std::string& FileName() const { return fileName_; }
  bool UsesInet() const { return usesInet_; }
  const std::string& ErrorText() const { return errorText_; }

  void SetProgressCallback(ProgressCallback callback) { progress_ = std::move(callback); }
  // The Referer of every request; empty: the URL.
  void SetReferer(std::string referer) { referer_ = std::move(referer); }
  // A stop ends the probe or the download within about a second; the target stays as it was.
  void SetStopToken(const StopToken* stop) { stop_ = stop; }
  // Certificate authorities trusted instead of the system's.
  void SetCaFile(std::string caFile) { caFile_ = std::move(caFile); }

 private:
  friend class BlockRun;

  std::string url_, referer_, caFile_, fileName_, errorText_;
  std::int64_t totalSize_ = 0;
  bool opened_ = false;
  bool usesInet_ = true;
  ProgressCallback progress_;
  const StopToken* stop_ = nullptr;
};

}  // namespace qx
