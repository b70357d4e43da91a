#pragma once
// A loopback server for the remote tests: every request is answered by one function that
// returns the whole response (see Response and PartialResponse), one request per
// connection. Ranged files are served by ServeRanges.
#include <functional>
#include <string>

#include "http/loopback_server.h"

namespace qx::test {

class RouteServer {
 public:
  using Answer = std::function<std::string(const RecordedRequest&)>;

  explicit RouteServer(Answer answer)
      : server_([answer = std::move(answer)](const RecordedRequest& request, LoopbackConnection& connection) {
          connection.Send(answer(request));
          return false;
        }) {}

  std::string Url(const std::string& path) const { return server_.Url(path); }
  std::vector<RecordedRequest> Requests() const { return server_.Requests(); }

 private:
  LoopbackServer server_;
};

// The answer a ranged downloader gets for resource: a 206 of the range asked, a 200 of the
// whole without one.
inline std::string ServeRanges(const RecordedRequest& request, const std::string& resource) {
  if (const auto range = request.Range()) return PartialResponse(resource, range->first, range->second);
  return Response("200 OK", "", resource);
}

}  // namespace qx::test
