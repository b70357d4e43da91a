#include "remote/notice_reader.h"

#include <random>

#include "common/http/http_request.h"
#include "common/json/json_document.h"
#include "common/text/gbk.h"
#include "remote/share_request.h"

namespace qx {
namespace {

int RandomFourDigits() {
  static thread_local std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 9999)(random);
}

}  // namespace

bool ReadRemoteNotice(RemoteNotice& notice, const NoticeFetch& fetch) {
  if (fetch.settings.shareLink.empty()) return false;
  const ShareRequest share = BuildShareRequest(fetch.settings.shareEndpoint, fetch.settings.shareLink,
                                               fetch.clock.LocalTime(), RandomFourDigits());
  HttpRequestOptions options;
  options.url = share.url;
  options.method = 1;  // POST
  options.bodyBytes = share.body;
  options.extraHeaders = share.headers;
  options.cookies = share.cookies;
  options.caFile = fetch.caFile;
  options.stop = fetch.stop;
  const HttpResponse response = HttpRequest(options);
  return notice.ReadNote(response.failed ? std::string() : NoteTextFromAnswer(response.bodyBytes));
}

bool ReadOnlineCount(RemoteNotice& notice, SessionCookies& cookies, const NoticeFetch& fetch) {
  const std::string address = notice.Snapshot()->onlineAddress;
  if (address.empty()) return false;
  HttpRequestOptions options;
  options.url = address;
  options.cookies = cookies.Text();
  options.caFile = fetch.caFile;
  options.stop = fetch.stop;
  const HttpResponse response = HttpRequest(options);
  if (!response.failed && !response.returnedCookies.empty()) cookies.Set(response.returnedCookies);
  // No answer, or one that is no JSON, reads as an answer without "zx": an empty count, so
  // the status strip never goes on showing a count the address no longer gives.
  JsonDocument document;
  const bool read = !response.failed && document.Parse(SanitizeUtf8(response.bodyBytes));
  notice.SetOnlineCount(read ? document.GetText("zx") : std::string());
  return read;
}

}  // namespace qx
