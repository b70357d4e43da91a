#include "remote/remote_notice.h"

#include "remote/notice_grammar.h"

namespace qx {

RemoteNotice::RemoteNotice() : record_(std::make_shared<const NoticeRecord>()) {}

std::shared_ptr<const NoticeRecord> RemoteNotice::Snapshot() const {
  std::lock_guard lock(mutex_);
  return record_;
}

bool RemoteNotice::ReadNote(std::string_view noteText) {
  // Parsed outside the lock (a note may be large); the fields it keeps come from the record
  // it started from.
  auto next = std::make_shared<NoticeRecord>(*Snapshot());
  const bool read = ParseNotice(noteText, *next);
  std::lock_guard lock(mutex_);
  next->onlineCount = record_->onlineCount;  // a count read meanwhile is not lost
  record_ = std::move(next);
  return read;
}

void RemoteNotice::SetOnlineCount(const std::string& count) {
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<NoticeRecord>(*record_);
  next->onlineCount = count;
  record_ = std::move(next);
}

}  // namespace qx
