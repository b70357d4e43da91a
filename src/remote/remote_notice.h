#pragma once
// RemoteNotice: the notice record the whole process shares. Every read builds a new record
// and swaps it in whole; readers take a snapshot and keep it as long as they need, so no
// reader ever sees a list half replaced or two lists of one read that differ.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "remote/notice_record.h"

namespace qx {

class RemoteNotice {
 public:
  RemoteNotice();

  // The record as it stands now; never null.
  std::shared_ptr<const NoticeRecord> Snapshot() const;

  // Reads noteText by the notice grammar into a new record (see ParseNotice) and puts it
  // in place; the online count stays. True when the lists were read.
  bool ReadNote(std::string_view noteText);

  void SetOnlineCount(const std::string& count);

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const NoticeRecord> record_;
};

}  // namespace qx
