#pragma once
// The request that fetches the notice's note from the cloud-share service's share view,
// and the note's plain text taken from its answer.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/platform/clock.h"

namespace qx {

struct ShareRequest {
  std::string url;      // endpoint + "/webapp/json/weiyunShareNoLogin/WeiyunShareView?g_tk=0&_" + milliseconds
  std::string body;     // the share-view JSON with the sequence and the share key
  std::string headers;  // "content-type: application/json;charset=UTF-8"
  std::string cookies;  // "wyctoken=0"
};

// The text after the last "/" of the share link (the whole link when it has none).
std::string ShareKey(std::string_view shareLink);

// Seconds since 1970-01-01 08:00:00 with the local clock read as China time.
std::int64_t ChinaSeconds(const LocalDateTime& now);

// The sequence number: the seconds in 10 digits and the 4 digits of random (0-9999).
std::string ShareSequence(const LocalDateTime& now, int random);

// The POST the share view answers; endpoint is scheme and host ("https://share.weiyun.com").
ShareRequest BuildShareRequest(std::string_view endpoint, std::string_view shareLink, const LocalDateTime& now,
                               int random);

// The note's plain text from the answer's bytes: read as UTF-8, parsed as JSON, the HTML of
// data.rsp_body.RspMsg_body.note_list[0].html_content turned into text. Empty when the
// answer is not JSON or has no note.
std::string NoteTextFromAnswer(std::string_view answerBytes);

}  // namespace qx
