#include "remote/remote_service.h"

#include <algorithm>

#include "common/http/download_name.h"
#include "common/ui/number_text.h"
#include "remote/download_paths.h"
#include "tool/tool_values.h"

namespace qx {

bool IsNewerThanTool(const std::string& version) { return ParseLeadingInt(version) > kToolVersion; }

RemoteService::RemoteService(RemoteServiceSetup setup, UiPort& ui, Clock& clock)
    : setup_(std::move(setup)), ui_(ui), clock_(clock) {}

RemoteService::~RemoteService() {
  StopUpdates();
  noticeRead_.Stop();
  countRead_.Stop();
  downloads_.StopAll();
}

void RemoteService::StartNoticeRead() {
  noticeRead_.Start([this](const StopToken& stop) {
    ReadRemoteNotice(notice_, {setup_.settings, clock_, &stop, setup_.caFile});
  });
}

bool RemoteService::ReadAtStartup(std::int64_t boundMs) {
  StartNoticeRead();
  const std::int64_t start = clock_.NowMs();
  while (noticeRead_.Running()) {
    const std::int64_t left = boundMs - (clock_.NowMs() - start);
    if (left <= 0) return false;
    clock_.SleepMs(std::min<std::int64_t>(left, 10));
  }
  return true;
}

void RemoteService::StartReads() {
  StartNoticeRead();
  countRead_.Start([this](const StopToken& stop) {
    ReadOnlineCount(notice_, cookies_, {setup_.settings, clock_, &stop, setup_.caFile});
  });
}

bool RemoteService::FirstOfferOf(long long version) {
  std::lock_guard lock(offeredMutex_);
  return offered_.insert(version).second;
}

void RemoteService::RunCycle(const std::function<void(const std::string&)>& showOnline) {
  StartReads();
  // The reads just started are not awaited: this cycle sees what the last ones left.
  const std::shared_ptr<const NoticeRecord> record = notice_.Snapshot();
  // Posted closures run later on the user-interface thread: they act only while this lives.
  if (IsNewerThanTool(record->version) && FirstOfferOf(ParseLeadingInt(record->version)))
    ui_.Post([this, life = std::weak_ptr<int>(life_), record] {
      if (!life.expired()) OfferSelfUpdate(*record);
    });
  if (showOnline) ui_.Post([showOnline, text = "在线人数：" + record->onlineCount] { showOnline(text); });
}

void RemoteService::StartUpdates(std::function<void(const std::string&)> showOnline, std::int64_t periodMs) {
  updates_.Start([this, showOnline = std::move(showOnline), periodMs](const StopToken& stop) {
    while (stop.Pause(clock_, periodMs)) RunCycle(showOnline);
  });
}

void RemoteService::StopUpdates() { updates_.Stop(); }

void RemoteService::CheckForUpdate() {
  const std::shared_ptr<const NoticeRecord> record = notice_.Snapshot();
  if (!IsNewerThanTool(record->version)) return;
  FirstOfferOf(ParseLeadingInt(record->version));  // asked now: the update thread does not ask again
  OfferSelfUpdate(*record);
}

void RemoteService::OfferSelfUpdate(const NoticeRecord& record) {
  // In a folder of its own: whatever the link's name, no file of the tool is replaced.
  const std::string folder = SelfUpdateFolder(setup_.toolDir);
  const std::string question =
      "发现新版本 " + std::to_string(ParseLeadingInt(record.version)) + "，是否下载到 " + folder + "\\？";
  if (!ui_.AskYesNo(question, std::string(kToolName))) return;
  const std::string name = DownloadFileName(record.updateLink, {});
  if (name.empty()) return ui_.MessageBox("更新地址没有可用的文件名：" + record.updateLink, "下载更新");
  DownloadOrder order{name, record.updateLink, record.updateDigest, ToolFile(folder, name), setup_.caFile};
  // The answer may come after this service is gone (at the program's end): it keeps only the UiPort.
  const bool started = downloads_.Start(order, [&ui = ui_](const DownloadStatus& status) {
    ui.Post([&ui, status] {
      if (status.complete)
        ui.MessageBox("新版本已下载：" + status.savedPath + "\n" + status.status, "下载更新");
      else
        ui.MessageBox("新版本下载失败：" + status.status, "下载更新");
    });
  });
  if (!started) ui_.ShowNotice("新版本正在下载");
}

}  // namespace qx
