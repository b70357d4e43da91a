#pragma once
// The status texts of the request facilities: the HTTP status of a response as "code
// reason", and the numbered texts of the ways an exchange fails.
#include <string>
#include <string_view>

namespace qx {

// How an exchange failed; each has its numbered text below.
enum class HttpFailure {
  kNone,
  kNoClient,      // 700: the HTTP library cannot start a request
  kBadUrl,        // 701: not an http or https address (also after a redirect), or malformed
  kProxy,         // 702: the proxy cannot be reached by its name
  kNoConnection,  // 703: no connection (refused, no such host, certificate refused)
  kSendFailed,    // 711: the request could not be sent
  kNoResponse,    // 712: no response came (time-out before the headers, stopped)
  kCutShort,      // 713: the body broke off, stalled or could not be read
  kTooLarge,      // 714: the body is larger than the caller's cap
};

// "700 当前系统不支持WinHttp服务!" ... "714 响应过大!"; empty text for kNone.
std::string_view FailureText(HttpFailure failure);
// 700 ... 714; 0 for kNone.
int FailureNumber(HttpFailure failure);

// The standard reason phrase of an HTTP status code ("OK" for 200); empty when unknown.
std::string_view ReasonPhrase(long code);

// "200 OK" from a status line such as "HTTP/1.1 200 OK"; a line without a reason (as
// every HTTP/2 response is) gets the standard phrase of its code. Empty text for a line
// that is no status line.
std::string StatusTextOf(std::string_view statusLine);

}  // namespace qx
