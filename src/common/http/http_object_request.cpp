/*
 * Builds and runs the object request. The options become an HttpExchange whose header lines come
 * from ObjectRequestHeaders; the exchange runs on the caller's session or on one local to the
 * call; the outcome becomes an integer status, header text, merged cookies and body bytes. Headers
 * pass through three stages in order: missing defaults are completed, names are normalised, and
 * then HeaderSet stores them, where a later line of a name overwrites the earlier value but keeps
 * its place.
 */
#include "common/http/http_object_request.h"

#include <utility>

#include "common/http/http_headers.h"
#include "common/http/http_status.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

constexpr int kDefaultTimeoutSeconds = 15;

// Headers set one by one: setting a name again replaces its value in place.
class HeaderSet {
 public:
  // Names compare without regard to case, and the first spelling stays: Set("Cookie", y) followed
  // by Set("cookie", x) gives "Cookie: x".
  void Set(std::string_view name, std::string_view value) {
    for (auto& [oldName, oldValue] : headers_)
      if (EqualsNoCaseAscii(oldName, name)) {
        oldValue = value;
        return;
      }
    headers_.emplace_back(name, value);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& [name, value] : headers_) lines.push_back(name + ": " + value);
    return lines;
  }

 private:
  std::vector<std::pair<std::string, std::string>> headers_;
};

std::string CompletedHeaderText(const HttpObjectOptions& options) {
  std::string text = options.extraHeaders;
  if (!options.completeHeaders) return text;
  // Appended lines begin with CR LF, so an empty extra text leaves an empty first line, which
  // ObjectRequestHeaders skips because it has no colon.
  const auto add = [&text](std::string_view name, const std::string& value) {
    if (!HasHeaderNamed(text, name)) text += "\r\n" + std::string(name) + ": " + value;
  };
  add("Accept", "*/*");
  // The Referer defaults to the requested address itself.
  add("Referer", options.url);
  add("Accept-Language", "zh-cn");
  add("User-Agent", "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
  if (MethodName(options.method) == "POST") add("Content-Type", "application/x-www-form-urlencoded");
  return text;
}

}  // namespace

std::vector<std::string> ObjectRequestHeaders(const HttpObjectOptions& options) {
  std::string text = CompletedHeaderText(options);
  if (options.normalizeHeaderNames) text = NormalizeHeaderNames(text);
  HeaderSet headers;
  // Cookie is set before the text's lines, so a Cookie line in the extra headers replaces its
  // value while keeping the first position.
  if (!options.cookies.empty()) headers.Set("Cookie", CookiePairsOf(options.cookies));
  for (std::string_view line : HeaderLines(text)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = TrimHeaderSpace(line.substr(0, colon)),
                           value = TrimHeaderSpace(line.substr(colon + 1));
    // Skips lines with an empty name, and Connection only when its value is keep-alive (any case);
    // other Connection values are sent.
    if (name.empty() || (EqualsNoCaseAscii(name, "Connection") && EqualsNoCaseAscii(value, "keep-alive"))) continue;
    headers.Set(name, value);
  }
  return headers.Lines();
}

HttpObjectResponse HttpObjectRequest(const HttpObjectOptions& options) {
  HttpExchange exchange;
  exchange.url = options.url;
  std::string bodyText;
  SetMethodAndBody(exchange, options.method, options.bodyText, options.bodyBytes, bodyText);
  exchange.headers = ObjectRequestHeaders(options);
  exchange.followRedirects = !options.noRedirect;
  exchange.proxy = options.proxy;
  if (!options.proxy.empty() && !options.proxyUser.empty()) {
    // Credentials are set only when both a proxy and a proxy user are given; a target of 1 sends
    // them to the proxy, and any other value sends them to the server.
    std::string& user = options.credentialsTarget == 1 ? exchange.proxyUser : exchange.serverUser;
    std::string& password = options.credentialsTarget == 1 ? exchange.proxyPassword : exchange.serverPassword;
    user = options.proxyUser;
    password = options.proxyPassword;
  }
  // -1 passes 0 to the exchange; any other value below 1 gives 15 seconds; 5 stays 5.
  exchange.timeoutSeconds = options.timeoutSeconds == -1 ? 0
                            : options.timeoutSeconds < 1 ? kDefaultTimeoutSeconds
                                                         : options.timeoutSeconds;
  exchange.maxBodyBytes = options.maxBodyBytes;
  exchange.caFile = options.caFile;
  exchange.stop = options.stop;

  HttpSession ownSession;
  HttpOutcome outcome;
  // The local session is used only when the caller gives none, and it ends with this call.
  RunExchange(exchange, options.session ? *options.session : ownSession, outcome);
  HttpObjectResponse response;
  if (outcome.failure != HttpFailure::kNone) {
    // For example, kTooLarge gives status 714, and the body stays empty.
    response.status = FailureNumber(outcome.failure);
    response.error = outcome.error;
    return response;
  }
  response.status = static_cast<int>(outcome.status);
  // The first line is taken as the status line and cut off; a block without any LF gives empty
  // headers.
  const std::size_t firstLineEnd = outcome.headers.find('\n');
  response.headers = firstLineEnd == std::string::npos ? std::string() : outcome.headers.substr(firstLineEnd + 1);
  // Header bytes that are not valid UTF-8 are read as GBK.
  if (!IsValidUtf8(response.headers)) response.headers = GbkToUtf8(response.headers);
  response.returnedCookies = ExtractCookies(response.headers);
  if (options.mergeCookies && !options.cookies.empty())
    response.returnedCookies = MergeCookies(options.cookies, response.returnedCookies);
  response.body = std::move(outcome.body);
  return response;
}

}  // namespace qx
