#pragma once
// One HTTP exchange on libcurl with the rules every request of the tool keeps: only http
// and https addresses, also after a redirect; certificates verified; a connect time-out
// and a no-progress time-out (a slow transfer that still moves is never cut); a cap on
// the body; a body cut before its end is a failure; and a stop token that ends the
// exchange within a second. The request facilities and the ranged downloader are built
// on it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/http/http_status.h"

namespace qx {

class StopToken;

// Bodies larger than this are refused unless the caller gives its own cap.
inline constexpr std::int64_t kDefaultMaxBodyBytes = 64LL * 1024 * 1024;

// A connection cache a caller keeps across exchanges (the ranged downloader's workers,
// a caller's own request object): one exchange at a time.
class HttpSession {
 public:
  HttpSession();
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  void* Handle() const { return handle_; }  // the libcurl handle; null when none could be made

 private:
  void* handle_;
};

struct HttpExchange {
  std::string url;
  std::string_view method = "GET";
  std::string_view body;  // sent when sendBody (never with HEAD)
  bool sendBody = false;
  std::vector<std::string> headers;  // "Name: value" lines, sent as given
  bool cookieEngine = false;         // keep cookies set within the exchange (redirects)
  bool followRedirects = true;
  std::string serverUser, serverPassword;  // Basic at the server when the user is given
  std::string proxy;                       // host:port; empty: no proxy at all
  std::string proxyUser, proxyPassword;    // Basic at the proxy when the user is given
  long timeoutSeconds = 30;                // connect and no-progress time-outs; 0 keeps libcurl's own
  std::int64_t maxBodyBytes = kDefaultMaxBodyBytes;
  std::string caFile;  // certificate authorities trusted instead of the system's
  const StopToken* stop = nullptr;
  bool headersOnly = false;  // end the exchange where the final response's body begins
};

struct HttpOutcome {
  HttpFailure failure = HttpFailure::kNone;
  long status = 0;         // HTTP status of the final response; 0 when none came
  std::string statusLine;  // its status line
  std::string headers;     // its raw header block: status line and header lines, each ending in CR LF
  std::string body;        // its body bytes (empty on failure)
  std::string error;       // libcurl's own words for a failure
};

// The method of a code (see MethodName) and the body to send: bodyBytes when not empty,
// else bodyText as GBK, kept in textStorage (which must outlive the exchange). POST always
// sends a body, an empty one too.
void SetMethodAndBody(HttpExchange& exchange, int methodCode, const std::string& bodyText, std::string_view bodyBytes,
                      std::string& textStorage);

// Runs the exchange on the session's handle. The outcome is overwritten; its body keeps
// its capacity, so a caller that reuses one outcome reuses its buffer.
void RunExchange(const HttpExchange& exchange, HttpSession& session, HttpOutcome& outcome);

// True for an absolute http:// or https:// address (either letter case).
bool IsWebAddress(std::string_view url);

}  // namespace qx
