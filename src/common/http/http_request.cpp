/*
 * Runs the page request. RequestHeaderText builds a CR LF header text in a fixed order of steps;
 * its lines go into an HttpExchange that runs on a session made for this call alone; the outcome
 * becomes a status text, header text, Location, cookies and a decoded body. A failure returns
 * early with failed set and the failure text as status, leaving text and body empty.
 */
#include "common/http/http_request.h"

#include <array>

#include "common/http/body_charset.h"
#include "common/http/http_headers.h"
#include "common/http/http_status.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

constexpr int kDefaultTimeoutSeconds = 30;

struct DefaultHeader {
  std::string_view name, value;
  bool postOnly = false;
};

// Added in this order when completing, each only when the text has no line of its name.
constexpr std::array<DefaultHeader, 6> kDefaultHeaders = {{
    {"User-Agent", "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)"},
    {"Accept", "text/html, application/xhtml+xml, */*"},
    {"Accept-Encoding", "identity"},
    {"Accept-Language", "zh-cn"},
    {"Content-Type", "application/x-www-form-urlencoded", true},
    {"Cache-Control", "no-cache"},
}};

// The line is read as a one-line header text, so "connection:KEEP-ALIVE" matches, while
// "Connection: keep-alive, Upgrade" does not.
bool IsKeepAliveLine(std::string_view line) {
  return HasHeaderNamed(line, "Connection") && EqualsNoCaseAscii(HeaderValue(line, "Connection"), "keep-alive");
}

// Every kept line gets its own CR LF, the last one included.
std::string WithoutKeepAlive(std::string_view text) {
  std::string out;
  for (std::string_view line : HeaderLines(text)) {
    if (IsKeepAliveLine(line)) continue;
    out += line;
    out += "\r\n";
  }
  return out;
}

// Header block text as it came (UTF-8 stays, other bytes are read as GBK).
std::string HeaderText(const std::string& raw) { return IsValidUtf8(raw) ? raw : GbkToUtf8(raw); }

}  // namespace

std::string RequestHeaderText(const HttpRequestOptions& options) {
  // The added CR LF makes the appended defaults start their own line.
  std::string text = options.extraHeaders + "\r\n";
  if (options.completeHeaders) {
    const bool post = MethodName(options.method) == "POST";
    for (const DefaultHeader& header : kDefaultHeaders) {
      if (header.postOnly && !post) continue;
      if (!HasHeaderNamed(text, header.name))
        text += std::string(header.name) + ": " + std::string(header.value) + "\r\n";
    }
  }
  // Normalising happens after completion, so the default names are normalised too.
  if (options.normalizeHeaderNames) text = NormalizeHeaderNames(text);
  text = WithoutKeepAlive(text);
  // Cookies are added only when no Cookie line exists yet. A cookie text that already starts with
  // "Cookie:" (any case) is sent as it stands; otherwise "Cookie: " is put before it.
  if (!options.cookies.empty() && !HasHeaderNamed(text, "Cookie"))
    text += StartsWithNoCaseAscii(options.cookies, "Cookie:") ? options.cookies + "\r\n"
                                                              : "Cookie: " + options.cookies + "\r\n";
  return text;
}

HttpResponse HttpRequest(const HttpRequestOptions& options) {
  HttpExchange exchange;
  exchange.url = options.url;
  std::string bodyText;
  SetMethodAndBody(exchange, options.method, options.bodyText, options.bodyBytes, bodyText);
  const std::string headerText = RequestHeaderText(options);
  for (std::string_view line : HeaderLines(headerText)) exchange.headers.emplace_back(line);
  // The cookie engine runs only when cookies were given.
  exchange.cookieEngine = !options.cookies.empty();
  exchange.followRedirects = !options.noRedirect;
  exchange.serverUser = options.serverUser;
  exchange.serverPassword = options.serverPassword;
  exchange.proxy = options.proxy;
  exchange.proxyUser = options.proxyUser;
  exchange.proxyPassword = options.proxyPassword;
  // 0 or less gives 30 seconds; here no value turns the time-outs off, unlike -1 in the object
  // request.
  exchange.timeoutSeconds = options.timeoutSeconds > 0 ? options.timeoutSeconds : kDefaultTimeoutSeconds;
  exchange.maxBodyBytes = options.maxBodyBytes;
  exchange.caFile = options.caFile;
  exchange.stop = options.stop;

  // A new session is made for each call; no caller session can be passed in.
  HttpSession session;
  HttpOutcome outcome;
  RunExchange(exchange, session, outcome);
  HttpResponse response;
  if (outcome.failure != HttpFailure::kNone) {
    response.failed = true;
    response.status = FailureText(outcome.failure);
    response.error = outcome.error;
    return response;
  }
  // The header block is kept whole here, while the object request cuts off its first line.
  response.headers = HeaderText(outcome.headers);
  // For example, "HTTP/1.1 200" gives "200 OK".
  response.status = StatusTextOf(outcome.statusLine);
  response.location = HeaderValue(response.headers, "Location");
  response.returnedCookies = ExtractCookies(response.headers);
  if (options.mergeCookies && !options.cookies.empty())
    response.returnedCookies = MergeCookies(options.cookies, response.returnedCookies);
  // The body is decoded before it is moved into bodyBytes; the other order would decode an empty
  // string.
  response.text = DecodeHtmlBody(outcome.body);
  response.bodyBytes = std::move(outcome.body);
  return response;
}

}  // namespace qx
