#pragma once
// What the tool does with the remote notice while it runs: the start-up read (waited for
// at most a bound), the update thread (a cycle every period on the clock: the notice and
// the online count read again without waiting for them, the announced version compared
// with ours, the online count shown), the self-update offer and the downloads. Owned by the
// program; its destruction stops every thread it started (targets of downloads untouched).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "common/platform/clock.h"
#include "common/platform/worker_thread.h"
#include "common/ui/ui_port.h"
#include "remote/background_read.h"
#include "remote/download_manager.h"
#include "remote/notice_reader.h"
#include "remote/remote_notice.h"
#include "remote/remote_settings.h"

namespace qx {

inline constexpr std::int64_t kStartupNoticeWaitMs = 3000;
inline constexpr std::int64_t kNoticeUpdatePeriodMs = 60000;

struct RemoteServiceSetup {
  RemoteSettings settings;
  std::string toolDir;
  std::string caFile;  // certificate authorities instead of the system's (tests)
};

class RemoteService {
 public:
  RemoteService(RemoteServiceSetup setup, UiPort& ui, Clock& clock);
  ~RemoteService();
  RemoteService(const RemoteService&) = delete;
  RemoteService& operator=(const RemoteService&) = delete;

  RemoteNotice& Notice() { return notice_; }
  DownloadManager& Downloads() { return downloads_; }
  const RemoteServiceSetup& Setup() const { return setup_; }

  // Starts the first notice read and waits for it at most boundMs on the clock; true when
  // it ended in time. A read still running goes on and fills the notice later.
  bool ReadAtStartup(std::int64_t boundMs = kStartupNoticeWaitMs);

  // Starts the notice read and the online count read on their threads, each unless its
  // last run is still going.
  void StartReads();

  // One cycle of the update thread: the reads started, the version the notice holds now
  // compared with ours (an update offered once per announced version), showOnline given
  // "在线人数：" and the count, through UiPort::Post.
  void RunCycle(const std::function<void(const std::string&)>& showOnline);

  // The update thread: a cycle after every periodMs on the clock until StopUpdates.
  void StartUpdates(std::function<void(const std::string&)> showOnline, std::int64_t periodMs = kNoticeUpdatePeriodMs);
  void StopUpdates();

  // The version item's click: offers the update when the notice announces a newer version.
  void CheckForUpdate();

  // Asks "发现新版本 N，是否下载到 ToolDir\更新\？"; Yes downloads the update link into that
  // folder under its own confined name and names the file when done. Runs on the
  // user-interface thread.
  void OfferSelfUpdate(const NoticeRecord& record);

 private:
  void StartNoticeRead();
  bool FirstOfferOf(long long version);

  RemoteServiceSetup setup_;
  UiPort& ui_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // expires with this service
  Clock& clock_;
  RemoteNotice notice_;
  SessionCookies cookies_;
  std::mutex offeredMutex_;
  std::set<long long> offered_;
  DownloadManager downloads_;
  BackgroundRead noticeRead_, countRead_;
  WorkerThread updates_;  // declared last: stopped first
};

// True when the version text announces a version above the tool's own.
bool IsNewerThanTool(const std::string& version);

}  // namespace qx
