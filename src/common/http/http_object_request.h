#pragma once
// HttpObjectRequest: the tool's request for small answers taken as bytes (the public
// address services): its own default headers, headers set one by one, an integer status,
// and an optional session the caller keeps so its connections are reused.
#include <cstdint>
#include <string>
#include <vector>

#include "common/http/http_transfer.h"

namespace qx {

class StopToken;

struct HttpObjectOptions {
  std::string url;           // absolute http:// or https:// address
  int method = 0;            // method code (see MethodName); HEAD sends no body
  std::string bodyText;      // UTF-8, sent as GBK
  std::string cookies;       // "a=1; b=2"; any "Cookie:" in it is cut out
  std::string extraHeaders;  // one header, or lines joined by CR LF
  bool noRedirect = false;
  std::string bodyBytes;   // sent instead of bodyText when not empty
  std::string proxy;       // host:port; empty: no proxy
  int timeoutSeconds = 0;  // -1 keeps libcurl's own time-outs; below 1: 15 seconds
  std::string proxyUser, proxyPassword;
  int credentialsTarget = 1;       // where the proxy user's credentials go: 1 the proxy, 0 the server
  HttpSession* session = nullptr;  // a caller's session to use instead of a new one
  bool mergeCookies = true;
  bool completeHeaders = true;  // add the missing default headers
  bool normalizeHeaderNames = true;
  std::int64_t maxBodyBytes = kDefaultMaxBodyBytes;  // larger bodies fail with 714
  std::string caFile;                                // certificate authorities instead of the system's
  const StopToken* stop = nullptr;
};

struct HttpObjectResponse {
  std::string body;             // the body bytes; empty on failure
  std::string returnedCookies;  // cookies the response set, merged into the sent ones when asked
  std::string headers;          // the response's header lines (no status line), CR LF
  int status = 0;               // HTTP status; on failure the number of the failure (700-714)
  std::string error;            // libcurl's own words for a failure
};

HttpObjectResponse HttpObjectRequest(const HttpObjectOptions& options);

// The header lines ("Name: value") the request sends: the extra headers completed when
// asked (Accept, Referer, Accept-Language, User-Agent, for POST Content-Type), names
// normalised when asked, the cookies as one Cookie header, each line trimmed, a later
// line of a name replacing an earlier one, "Connection: keep-alive" left out.
std::vector<std::string> ObjectRequestHeaders(const HttpObjectOptions& options);

}  // namespace qx
