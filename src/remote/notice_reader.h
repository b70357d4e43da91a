#pragma once
// The two reads of the remote notice: the note from the share view (ReadRemoteNotice) and
// the online count from the address the note announces (ReadOnlineCount). Neither shows
// anything; a failed request leaves empty text as the grammar describes.
#include <mutex>
#include <string>

#include "common/platform/clock.h"
#include "remote/remote_notice.h"
#include "remote/remote_settings.h"

namespace qx {

class StopToken;

// The process's session cookies for the online count: handed to each request and replaced
// by what it returns.
class SessionCookies {
 public:
  std::string Text() const {
    std::lock_guard lock(mutex_);
    return text_;
  }
  void Set(std::string text) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
  }

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

struct NoticeFetch {
  const RemoteSettings& settings;
  Clock& clock;
  const StopToken* stop = nullptr;
  std::string caFile;  // certificate authorities instead of the system's (tests)
};

// Fetches the note and reads it into notice. False without a share link (nothing is
// fetched) and whenever the lists could not be read.
bool ReadRemoteNotice(RemoteNotice& notice, const NoticeFetch& fetch);

// The count of the announced online address: member "zx" of its UTF-8 JSON answer, sent
// with the session cookies. False without an address (nothing asked, the count kept) and
// when no JSON answer came (the count emptied).
bool ReadOnlineCount(RemoteNotice& notice, SessionCookies& cookies, const NoticeFetch& fetch);

}  // namespace qx
