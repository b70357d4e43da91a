#include "http/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "common/http/http_headers.h"

namespace qx::test {
namespace {

// Each poll waits at most this long, so a set stopping flag is noticed within about one slice.
constexpr int kPollMs = 50;
constexpr int kSendBufferBytes = 64 * 1024;  // so the bytes sent say how much the client took

// Parses a leading decimal integer, so "123abc" gives 123. When text does not start with a number,
// from_chars leaves value untouched, so an empty or missing header reads as -1.
std::int64_t NumberOf(std::string_view text) {
  std::int64_t value = -1;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Reads into buffer until it holds terminator (or count bytes); false when the peer
// closed or the server stops first.
bool ReadUntil(int fd, std::string& buffer, const std::atomic<bool>& stopping, std::string_view terminator,
               std::size_t count = 0) {
  char chunk[65536];
  // With an empty terminator the loop waits for count bytes instead. Bytes already left in buffer
  // from an earlier read count, so no poll happens when enough is there.
  while (terminator.empty() ? buffer.size() < count : buffer.find(terminator) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (stopping) return false;
    const int ready = ::poll(&p, 1, kPollMs);
    // A timeout or an interrupted poll only re-checks the condition and the stopping flag; other
    // poll errors fall through to recv.
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    // 0 is an orderly close by the peer and a negative value is a receive error; both end the
    // read.
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

// Skips the request line so only header lines are searched; a head with no CR LF hands empty text
// to HeaderValue.
std::string RecordedRequest::Header(std::string_view name) const {
  const std::size_t firstLine = head.find("\r\n");
  return HeaderValue(firstLine == std::string::npos ? "" : std::string_view(head).substr(firstLine + 2), name);
}

// Only the "bytes=first-last" form with both numbers passes: "bytes=0-0" gives (0,0). In
// "bytes=100-" the empty last reads as -1 and fails last < first, and in "bytes=-500" first reads
// as -1.
std::optional<std::pair<std::int64_t, std::int64_t>> RecordedRequest::Range() const {
  const std::string range = Header("Range");
  if (!range.starts_with("bytes=")) return std::nullopt;
  const std::size_t dash = range.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const std::int64_t first = NumberOf(std::string_view(range).substr(6, dash - 6));
  const std::int64_t last = NumberOf(std::string_view(range).substr(dash + 1));
  if (first < 0 || last < first) return std::nullopt;
  return std::make_pair(first, last);
}

// Each accepted chunk is added to the shared counter at once, so BytesSent counts what the kernel
// took even if a later send fails. MSG_NOSIGNAL turns a write to a closed peer into an error
// instead of SIGPIPE.
bool LoopbackConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    if (stopping_) return false;
    pollfd p{fd_, POLLOUT, 0};
    const int ready = ::poll(&p, 1, kPollMs);
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // EAGAIN can still follow a POLLOUT, so it is retried rather than treated as failure.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    sent_ += n;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads and discards whatever the peer sends until recv reports a close or an error, so a handler
// can hold its connection open.
void LoopbackConnection::WaitUntilClosed() {
  char chunk[4096];
  while (!stopping_) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, kPollMs);
    if (ready <= 0) continue;
    if (::recv(fd_, chunk, sizeof chunk, 0) <= 0) return;
  }
}

// Binds port 0 so the kernel picks the port, which getsockname reads back. On any failure the
// constructor returns before starting the acceptor, leaving port_ 0 and acceptor_ not joinable.
LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return;
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

// The acceptor is joined first so no thread can be added after the list is taken. The list is
// swapped out under the mutex and joined without holding it, because Serve locks the same mutex to
// record requests.
LoopbackServer::~LoopbackServer() {
  stopping_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (std::thread& connection : connections) connection.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackServer::Accept() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, kPollMs) <= 0) continue;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
    // The lock_guard lasts to the end of the loop body, so emplace_back runs under the mutex.
    ++accepted_;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] { Serve(fd); });
  }
}

// Bytes left over after one request's body stay in buffer, so a kept-alive or pipelined next
// request is parsed from them.
void LoopbackServer::Serve(int fd) {
  LoopbackConnection connection(fd, stopping_, sent_);
  std::string buffer;
  for (;;) {
    if (!ReadUntil(fd, buffer, stopping_, "\r\n\r\n")) break;
    const std::size_t headEnd = buffer.find("\r\n\r\n");
    RecordedRequest request;
    // head keeps the request line and each header line with its CR LF but not the blank line. For
    // "GET / HTTP/1.1\r\nHost: x\r\n\r\n" it ends with "x\r\n", and erase drops all four
    // terminator bytes.
    request.head = buffer.substr(0, headEnd + 2);
    buffer.erase(0, headEnd + 4);
    const std::size_t space = request.head.find(' ');
    request.method = request.head.substr(0, space);
    // The target is the text between the first two spaces, so "GET /a HTTP/1.1" gives "/a".
    request.target = request.head.substr(space + 1, request.head.find(' ', space + 1) - space - 1);
    // A missing Content-Length reads as -1 and is clamped to 0, so such a request has an empty
    // body.
    const std::int64_t length = std::max<std::int64_t>(0, NumberOf(request.Header("Content-Length")));
    if (!ReadUntil(fd, buffer, stopping_, {}, static_cast<std::size_t>(length))) break;
    request.body = buffer.substr(0, static_cast<std::size_t>(length));
    buffer.erase(0, static_cast<std::size_t>(length));
    {
      std::lock_guard lock(mutex_);
      // The request is recorded before the handler runs, so it counts even when the handler then
      // closes the connection.
      requests_.push_back(request);
    }
    if (!handler_(request, connection)) break;
  }
  ::close(fd);
}

// Content-Length always comes from body, and each header line passed in must end in CR LF.
std::string Response(std::string_view status, std::string_view headers, std::string_view body) {
  return "HTTP/1.1 " + std::string(status) + "\r\n" + std::string(headers) +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

std::string PartialResponse(std::string_view resource, std::int64_t first, std::int64_t last) {
  const auto size = static_cast<std::int64_t>(resource.size());
  if (first >= size)
    return Response("416 Range Not Satisfiable", "Content-Range: bytes */" + std::to_string(size) + "\r\n", "");
  last = std::min(last, size - 1);
  return Response("206 Partial Content",
                  "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                      std::to_string(size) + "\r\n",
                  resource.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)));
}

}  // namespace qx::test
