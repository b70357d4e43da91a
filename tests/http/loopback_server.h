#pragma once
// The tests' own small HTTP server on 127.0.0.1, for the answers no ordinary server
// gives: a 200 to a ranged request, a block that fails a few times, a body cut short, an
// endless body, a stall. Every request is recorded. Each connection runs on its own
// thread; the destructor stops and joins them all, so no test leaves one behind.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace qx::test {

struct RecordedRequest {
  std::string method, target;  // "GET", "/file" (or the absolute form sent to a proxy)
  std::string head;            // the request line and header lines as they came
  std::string body;
  std::string Header(std::string_view name) const;  // first value, trimmed; empty when missing
  // The byte range a "Range: bytes=first-last" asks for.
  std::optional<std::pair<std::int64_t, std::int64_t>> Range() const;
};

class LoopbackConnection {
 public:
  LoopbackConnection(int fd, const std::atomic<bool>& stopping, std::atomic<std::int64_t>& sent)
      : fd_(fd), stopping_(stopping), sent_(sent) {}
  // False when the peer is gone or the server stops.
  bool Send(std::string_view bytes);
  // Returns when the peer closes the connection or the server stops.
  void WaitUntilClosed();

 private:
  int fd_;
  const std::atomic<bool>& stopping_;
  std::atomic<std::int64_t>& sent_;
};

class LoopbackServer {
 public:
  // Answers a request; true keeps the connection open for the next one.
  using Handler = std::function<bool(const RecordedRequest&, LoopbackConnection&)>;

  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  std::string Url(std::string_view path) const;
  std::vector<RecordedRequest> Requests() const;
  std::int64_t BytesSent() const { return sent_; }
  int Connections() const { return accepted_; }

 private:
  void Accept();
  void Serve(int fd);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<std::int64_t> sent_{0};
  std::atomic<int> accepted_{0};
  mutable std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

// A complete response: status line, the headers given (CR LF lines), Content-Length, body.
std::string Response(std::string_view status, std::string_view headers, std::string_view body);
// The 206 answer for bytes first..last (cut at the resource's end) of resource.
std::string PartialResponse(std::string_view resource, std::int64_t first, std::int64_t last);

}  // namespace qx::test
