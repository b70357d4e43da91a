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
  if (response.failed) return false;
  if (!response.returnedCookies.empty()) cookies.Set(response.returnedCookies);
  JsonDocument document;
  if (!document.Parse(SanitizeUtf8(response.bodyBytes))) return false;
  notice.SetOnlineCount(document.GetText("zx"));
  return true;
}

}  // namespace qx
