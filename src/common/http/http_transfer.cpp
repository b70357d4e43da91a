/*
 * Runs one HTTP exchange on the session's libcurl handle. RunExchange resets the handle, sets the
 * connection, method, body and header options, and points every callback at one ExchangeState that
 * lives on its own stack frame. OnHeader keeps the latest response's header block, OnBody appends
 * body bytes within the cap, OnSend and OnSeek feed the request body, and OnProgress ends the
 * exchange on a stop or a stall. After the transfer, FailureOf turns libcurl's result and the
 * state's flags into an HttpFailure. Options that point into the frame are cleared before it
 * returns, since the handle lives on in the session.
 */
#include "common/http/http_transfer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "common/http/curl_api.h"
#include "common/http/http_headers.h"
#include "common/platform/stop_token.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

// Request bodies go out in pieces of at most 1 MiB.
constexpr std::size_t kMaxSendPiece = 1024 * 1024;
// Passed as CURLOPT_MAXREDIRS, so the eleventh redirect in a row fails the exchange.
constexpr long kMaxRedirects = 10;
// A long, as the variadic easy_setopt needs for a numeric option; libcurl takes it as the size of
// its receive buffer.
constexpr long kReceiveBuffer = 256 * 1024;

// Only called once a session has its handle, which needs the library loaded.
const CurlApi& Api() { return *LoadCurl(); }

// Shared by every callback through its user pointer; it holds references to the caller's exchange
// and outcome, so it must not outlive RunExchange's frame.
struct ExchangeState {
  const HttpExchange& exchange;
  HttpOutcome& outcome;
  // Offset in exchange.body of the next byte OnSend hands over; OnSend and OnSeek keep it at most
  // body.size().
  std::size_t sent = 0;
  bool headersDone = false;  // the header block of the latest response has ended
  bool bodyStarted = false;
  bool tooLarge = false;
  // Set when headersOnly ended the exchange on purpose, so FailureOf does not count the resulting
  // write error as a failure.
  bool endedAtBody = false;
  bool stopped = false;
  // The no-progress time-out: bytes moved (headers, body either way) and when they last did.
  std::size_t headerBytes = 0;
  // Starts at -1 so the first progress call always counts as movement and sets lastMove.
  curl_off_t moved = -1;
  std::chrono::steady_clock::time_point lastMove = std::chrono::steady_clock::now();
  bool stalled = false;
};

// libcurl hands over one header line at a time, CR LF included; returning any value other than its
// length would abort the transfer.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& state = *static_cast<ExchangeState*>(user);
  const std::size_t length = size * count;
  const std::string_view line(data, length);
  state.headerBytes += length;
  // Each status line starts the block afresh, so after a 302 and then a 200, only the 200's lines
  // remain in outcome.headers.
  if (line.starts_with("HTTP/")) {  // a new response: a redirect, a 1xx or the final one
    state.outcome.headers.clear();
    state.outcome.statusLine = std::string(TrimHeaderSpace(line));
    state.headersDone = false;
  } else if (state.bodyStarted) {
    return length;  // trailers of a chunked body are no part of the header block
  }
  state.outcome.headers.append(line);
  // The empty line (CR LF alone) closes the block; FailureOf reads headersDone to tell kCutShort
  // from kNoResponse.
  if (TrimHeaderSpace(line).empty()) state.headersDone = true;
  return length;
}

// Returning CURL_WRITEFUNC_ERROR makes easy_perform end with CURLE_WRITE_ERROR, which FailureOf
// sorts out by the flag set here.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& state = *static_cast<ExchangeState*>(user);
  const std::size_t length = size * count;
  state.bodyStarted = true;
  if (state.exchange.headersOnly) {
    state.endedAtBody = true;
    return CURL_WRITEFUNC_ERROR;
  }
  const std::int64_t cap = state.exchange.maxBodyBytes;
  // A cap of 0 or less means no cap. With a cap of 1000 and 900 bytes held, a 200-byte piece gives
  // 1100 > 1000 and ends the exchange.
  if (cap > 0 && static_cast<std::int64_t>(state.outcome.body.size() + length) > cap) {
    state.tooLarge = true;
    return CURL_WRITEFUNC_ERROR;
  }
  state.outcome.body.append(data, length);
  return length;
}

std::size_t OnSend(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto& state = *static_cast<ExchangeState*>(user);
  const std::string_view body = state.exchange.body;
  // The piece is capped by libcurl's buffer, by kMaxSendPiece and by what remains: a 10-byte body
  // with 6 sent gives 4, and then 0, which ends the body.
  const std::size_t piece = std::min({size * count, kMaxSendPiece, body.size() - state.sent});
  std::memcpy(buffer, body.data() + state.sent, piece);
  state.sent += piece;
  return piece;
}

// A redirect that keeps the method, or an authentication round, sends the body again.
int OnSeek(void* user, curl_off_t offset, int origin) {
  auto& state = *static_cast<ExchangeState*>(user);
  // Only absolute seeks inside the body are accepted; seeking to exactly body.size() is allowed
  // and makes the next OnSend return 0.
  if (origin != SEEK_SET || offset < 0 || static_cast<std::size_t>(offset) > state.exchange.body.size())
    return CURL_SEEKFUNC_FAIL;
  state.sent = static_cast<std::size_t>(offset);
  return CURL_SEEKFUNC_OK;
}

// Called on every read and write and about once a second while nothing moves: ends the
// exchange when a stop is asked or when no byte has moved for the time-out.
int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
  auto& state = *static_cast<ExchangeState*>(user);
  // Read on every call; once it is set, the nonzero return aborts the transfer with
  // CURLE_ABORTED_BY_CALLBACK.
  state.stopped = state.exchange.stop && state.exchange.stop->StopRequested();
  // Header bytes are added so that headers still arriving count as movement.
  const curl_off_t moved = received + sent + static_cast<curl_off_t>(state.headerBytes);
  const auto now = std::chrono::steady_clock::now();
  if (moved != state.moved) {
    state.moved = moved;
    state.lastMove = now;
  } else if (state.exchange.timeoutSeconds > 0 &&
             now - state.lastMove >= std::chrono::seconds(state.exchange.timeoutSeconds)) {
    // With a 30-second time-out and an unchanged count since lastMove, a call 30 s later sets
    // this; timeoutSeconds of 0 or less never does.
    state.stalled = true;
  }
  return state.stopped || state.stalled ? 1 : 0;
}

// The header lines libcurl sends: the caller's, an empty value marked as libcurl wants it
// ("Name;"), and libcurl's own additions that the caller did not ask for removed.
curl_slist* HeaderList(const HttpExchange& exchange) {
  // The caller owns the list and frees it with slist_free_all.
  curl_slist* list = nullptr;
  std::string named;  // every header line as one text, to look names up
  for (const std::string& line : exchange.headers) {
    const std::string_view trimmed = TrimHeaderSpace(line);
    if (trimmed.empty() || trimmed.find(':') == std::string_view::npos) continue;
    std::string item(trimmed);
    // libcurl reads "Name:" as an order to remove the header, so an empty value is sent as "Name;"
    // instead.
    if (item.back() == ':') item.back() = ';';
    list = Api().slist_append(list, item.c_str());
    named += item + "\n";
  }
  const bool body = exchange.sendBody && exchange.method != "HEAD";
  if (!HasHeaderNamed(named, "Expect")) list = Api().slist_append(list, "Expect:");
  if (!HasHeaderNamed(named, "Accept")) list = Api().slist_append(list, "Accept:");
  if (body && !HasHeaderNamed(named, "Content-Type")) list = Api().slist_append(list, "Content-Type:");
  return list;
}

// Certificate and TLS handshake errors are reported as kNoConnection.
bool IsCertificateOrTlsError(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
      return true;
    default:
      return false;
  }
}

// The order matters: a stop wins over every other cause, and the headersOnly and too-large checks
// must come before the switch because both also end in a write error.
HttpFailure FailureOf(CURLcode code, const ExchangeState& state, CURL* curl) {
  if (code == CURLE_OK) return HttpFailure::kNone;
  if (state.stopped) return HttpFailure::kNoResponse;
  if (state.endedAtBody && code == CURLE_WRITE_ERROR) return HttpFailure::kNone;
  if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return HttpFailure::kTooLarge;
  if (IsCertificateOrTlsError(code)) return HttpFailure::kNoConnection;
  switch (code) {
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
      return HttpFailure::kNoClient;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return HttpFailure::kBadUrl;
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpFailure::kProxy;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return HttpFailure::kNoConnection;
    case CURLE_SEND_ERROR:
    case CURLE_READ_ERROR:
    case CURLE_SEND_FAIL_REWIND:
      return HttpFailure::kSendFailed;
    case CURLE_ABORTED_BY_CALLBACK:  // a stall
    case CURLE_OPERATION_TIMEDOUT: {
      curl_off_t requestStarted = 0;  // the connection (and its TLS) was up when the request went out
      Api().easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &requestStarted);
      // A pre-transfer time of 0 means the request never went out, so a time-out or abort during
      // connect or TLS is kNoConnection; later ones fall through to the header check.
      if (requestStarted == 0) return HttpFailure::kNoConnection;
      break;
    }
    default:
      break;
  }
  // A response that began and broke off, stalled or could not be read is cut short.
  return state.headersDone ? HttpFailure::kCutShort : HttpFailure::kNoResponse;
}

// The body is pulled through OnSend. POSTFIELDSIZE_LARGE gives its length, so it goes out with a
// Content-Length, and the SEEK callback lets libcurl rewind it for a resend.
void SetCurlMethodAndBody(CURL* curl, const HttpExchange& exchange, ExchangeState& state) {
  // libcurl copies string options, so this local copy may end with the function.
  const std::string method(exchange.method);
  if (method == "HEAD") {
    Api().easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (exchange.sendBody) {
    Api().easy_setopt(curl, CURLOPT_POST, 1L);
    Api().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange.body.size()));
    Api().easy_setopt(curl, CURLOPT_READFUNCTION, OnSend);
    Api().easy_setopt(curl, CURLOPT_READDATA, &state);
    Api().easy_setopt(curl, CURLOPT_SEEKFUNCTION, OnSeek);
    Api().easy_setopt(curl, CURLOPT_SEEKDATA, &state);
    // For example, PUT with a body uses the POST path while the request line says PUT.
    if (method != "POST") Api().easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method == "GET") {
    Api().easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else {
    // Methods without a body, such as DELETE, only rename the request.
    Api().easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
}

void SetConnection(CURL* curl, const HttpExchange& exchange) {
  Api().easy_setopt(curl, CURLOPT_URL, exchange.url.c_str());
  // Limits both the first URL and every redirect target to http and https; anything else ends in
  // CURLE_UNSUPPORTED_PROTOCOL, which maps to kBadUrl.
  Api().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  Api().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its time-outs; several sessions may run on different
  // threads at once.
  Api().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  Api().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, exchange.followRedirects ? 1L : 0L);
  Api().easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  Api().easy_setopt(curl, CURLOPT_BUFFERSIZE, kReceiveBuffer);
  // An empty proxy means none: proxy variables of the environment are not consulted.
  Api().easy_setopt(curl, CURLOPT_PROXY, exchange.proxy.c_str());
  // An empty list overrides any no_proxy variable, so every host goes through the given proxy.
  Api().easy_setopt(curl, CURLOPT_NOPROXY, "");
  // Keeps the proxy's CONNECT response out of OnHeader.
  Api().easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  if (!exchange.proxyUser.empty()) {
    Api().easy_setopt(curl, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
    Api().easy_setopt(curl, CURLOPT_PROXYUSERNAME, exchange.proxyUser.c_str());
    Api().easy_setopt(curl, CURLOPT_PROXYPASSWORD, exchange.proxyPassword.c_str());
  }
  if (!exchange.serverUser.empty()) {
    Api().easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    Api().easy_setopt(curl, CURLOPT_USERNAME, exchange.serverUser.c_str());
    Api().easy_setopt(curl, CURLOPT_PASSWORD, exchange.serverPassword.c_str());
  }
  // The no-progress time-out is kept by OnProgress.
  if (exchange.timeoutSeconds > 0) Api().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, exchange.timeoutSeconds);
  Api().easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 requires the certificate's name to match the host.
  Api().easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!exchange.caFile.empty()) Api().easy_setopt(curl, CURLOPT_CAINFO, exchange.caFile.c_str());
  // An empty file name turns on the cookie engine without reading any file, so cookies set by a
  // redirect response go with the next request.
  if (exchange.cookieEngine) Api().easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  // A headers-only exchange never reads the body, so a large announced length must not fail it.
  if (exchange.maxBodyBytes > 0 && !exchange.headersOnly)
    Api().easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(exchange.maxBodyBytes));
}

}  // namespace

// handle_ stays null when the library cannot be loaded or easy_init fails; RunExchange then
// reports kNoClient.
HttpSession::HttpSession() : handle_(LoadCurl() ? LoadCurl()->easy_init() : nullptr) {}

HttpSession::~HttpSession() {
  if (handle_) Api().easy_cleanup(static_cast<CURL*>(handle_));
}

// A GET with body text also sends it (sendBody is true when the body is not empty); a POST with no
// body sends an empty one.
void SetMethodAndBody(HttpExchange& exchange, int methodCode, const std::string& bodyText, std::string_view bodyBytes,
                      std::string& textStorage) {
  exchange.method = MethodName(methodCode);
  if (bodyBytes.empty()) textStorage = Utf8ToGbk(bodyText);
  exchange.body = bodyBytes.empty() ? std::string_view(textStorage) : bodyBytes;
  exchange.sendBody = exchange.method == "POST" || !exchange.body.empty();
}

bool IsWebAddress(std::string_view url) {
  return (url.size() > 7 && StartsWithNoCaseAscii(url, "http://")) ||
         (url.size() > 8 && StartsWithNoCaseAscii(url, "https://"));
}

void RunExchange(const HttpExchange& exchange, HttpSession& session, HttpOutcome& outcome) {
  outcome.failure = HttpFailure::kNone;
  outcome.status = 0;
  outcome.statusLine.clear();
  outcome.headers.clear();
  outcome.body.clear();
  outcome.error.clear();
  if (!IsWebAddress(exchange.url)) {
    outcome.failure = HttpFailure::kBadUrl;
    outcome.error = "only http:// and https:// addresses are fetched";
    return;
  }
  auto* curl = static_cast<CURL*>(session.Handle());
  if (!curl) {
    outcome.failure = HttpFailure::kNoClient;
    if (!LoadCurl()) outcome.error = "libcurl.so.4 cannot be loaded";
    return;
  }
  // Clears the previous exchange's options; the connections the handle keeps stay open for reuse.
  Api().easy_reset(curl);
  ExchangeState state{exchange, outcome};
  char error[CURL_ERROR_SIZE] = "";
  Api().easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  SetConnection(curl, exchange);
  SetCurlMethodAndBody(curl, exchange, state);
  curl_slist* headers = HeaderList(exchange);
  // libcurl does not copy the list; it must live until easy_perform returns and be freed only
  // after the option is cleared.
  Api().easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  Api().easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  Api().easy_setopt(curl, CURLOPT_HEADERDATA, &state);
  Api().easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  Api().easy_setopt(curl, CURLOPT_WRITEDATA, &state);
  // Without this, OnProgress is never called and neither the stop nor the stall check runs.
  Api().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  Api().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  Api().easy_setopt(curl, CURLOPT_XFERINFODATA, &state);

  const CURLcode code = Api().easy_perform(curl);
  // Left at 0 when no response arrived.
  Api().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
  outcome.failure = FailureOf(code, state, curl);
  if (outcome.failure != HttpFailure::kNone) {
    // A partial body is dropped, so it never passes for a whole one.
    outcome.body.clear();
    outcome.error = error[0] ? error : Api().easy_strerror(code);
  }
  // The handle outlives this call in the session: nothing may point into this frame.
  Api().easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  Api().easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  Api().slist_free_all(headers);
}

}  // namespace qx
