#pragma once
// One file of the notice fetched into its local path by the ranged downloader, with the
// status texts its row shows. The file is written under a temporary name and put in place
// only when it is complete and, when a digest is announced, matches it: the old file stays
// until then. A program without a valid digest is kept as NAME.未校验, never runnable.
#include <cstdint>
#include <functional>
#include <string>

namespace qx {

class StopToken;

struct DownloadOrder {
  std::string name;  // as the notice lists it
  std::string url;
  std::string md5;        // as announced; used when it is 32 hexadecimal digits
  std::string localPath;  // where it goes (see DownloadLocalPath); empty: none
  std::string caFile;     // certificate authorities instead of the system's (tests)
};

struct DownloadStatus {
  std::string status;     // "初始化中", "初始化完成", "开始下载", a failure text, ...
  std::string transport;  // "[Inet]" or "[Http]" once the probe chose one
  std::int64_t total = 0;
  std::int64_t done = 0;
  bool running = true;
  bool complete = false;  // in place: the progress cell says "下载完成"
  std::string savedPath;  // where the file was put when complete

  int Percent() const;               // done of total in whole percent
  std::string ProgressText() const;  // "下载完成" when complete, else "n%"
};

// The file the download writes: NAME.未校验 for a program without a valid digest, else the
// local path; empty without a local path. Only this file is asked about or replaced.
std::string DownloadTarget(const DownloadOrder& order);

// Runs the download to its end on the calling thread; report gets the status after every
// change (on this thread and the downloader's workers). The final status has running false.
DownloadStatus RunDownload(const DownloadOrder& order, const StopToken& stop,
                           const std::function<void(const DownloadStatus&)>& report);

}  // namespace qx
