#pragma once
// HttpRequest: the tool's request for pages and small documents (the notice, the update
// list, the public address): browser-like default headers, cookies in and out, the body
// as text decoded by the charset the page declares, and a status text that says what
// went wrong when the exchange failed.
#include <cstdint>
#include <string>

#include "common/http/http_transfer.h"

namespace qx {

class StopToken;

struct HttpRequestOptions {
  std::string url;           // absolute http:// or https:// address
  int method = 0;            // method code (see MethodName); HEAD sends no body
  std::string bodyText;      // UTF-8, sent as GBK
  std::string cookies;       // "a=1; b=2" or "Cookie: a=1; b=2"; empty turns the cookie engine off
  std::string extraHeaders;  // header lines joined by CR LF
  bool noRedirect = false;
  std::string serverUser, serverPassword;  // Basic credentials for the server
  std::string proxy;                       // host:port; empty: no proxy
  std::string proxyUser, proxyPassword;
  int timeoutSeconds = 0;       // connect and no-progress time-outs; 0 or less: 30 seconds
  bool mergeCookies = true;     // returned cookies merged into the sent ones
  bool completeHeaders = true;  // add the missing default headers
  std::string bodyBytes;        // sent instead of bodyText when not empty
  bool normalizeHeaderNames = true;
  std::int64_t maxBodyBytes = kDefaultMaxBodyBytes;  // larger bodies fail with 714
  std::string caFile;                                // certificate authorities instead of the system's
  const StopToken* stop = nullptr;                   // a stopped request fails as one never answered (712)
};

struct HttpResponse {
  std::string text;             // the body decoded (see DecodeHtmlBody); empty on failure
  std::string returnedCookies;  // cookies the response set, merged into the sent ones when asked
  std::string headers;          // raw header block of the final response, CR LF lines
  std::string location;         // its Location header
  std::string status;           // "200 OK", or the failure text (700-714)
  std::string bodyBytes;        // the body as it came
  std::string error;            // libcurl's own words for a failure
  bool failed = false;          // the exchange failed: status holds the failure text
};

HttpResponse HttpRequest(const HttpRequestOptions& options);

// The header text the request sends: the extra headers, the missing defaults when
// completing (User-Agent, Accept, Accept-Encoding, Accept-Language, for POST Content-Type,
// Cache-Control), names normalised when asked, a "Connection: keep-alive" line removed,
// and the cookies when no Cookie line is there.
std::string RequestHeaderText(const HttpRequestOptions& options);

}  // namespace qx
