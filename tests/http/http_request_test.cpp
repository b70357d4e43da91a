/*
 * Exercises HttpRequest and HttpObjectRequest end to end. It uses loopback servers that record
 * what arrives and the shared nginx site with plain and TLS listeners. The tests check what goes
 * on the wire: the method, body encoding, completed headers, credentials and the target sent to a
 * proxy. They also check what comes back: the status text or number, decoded text, raw bytes and
 * merged cookies. Each broken exchange must produce its numbered failure status. Get sets a
 * five-second timeout that most tests reuse.
 */
#include "common/http/http_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "common/http/http_object_request.h"
#include "common/text/gbk.h"
#include "http/loopback_server.h"
#include "http/test_site.h"

namespace qx {
namespace {

using test::LoopbackConnection;
using test::LoopbackServer;
using test::RecordedRequest;
using test::Response;
using test::Site;

// This is the status both facilities give when a body ends early or stalls. It is compared as text
// for HttpRequest and by its leading number for HttpObjectRequest.
constexpr std::string_view kCutShort = "713 接收数据失败!";

// Builds options for a plain request with a five-second timeout, leaving every other field at its
// default.
HttpRequestOptions Get(std::string url) {
  HttpRequestOptions options;
  options.url = std::move(url);
  options.timeoutSeconds = 5;
  return options;
}

// A server that answers every request with "ok" and keeps the connection.
LoopbackServer::Handler AnswerOk() {
  // The two Set-Cookie lines let tests see b replaced and c added when cookies are merged.
  return [](const RecordedRequest&, LoopbackConnection& connection) {
    return connection.Send(Response("200 OK", "Set-Cookie: b=3; Path=/\r\nSet-Cookie: c=4\r\n", "ok"));
  };
}

// The text body is sent as GBK bytes, and the cookies passed in are merged with the returned ones.
// The caller's Connection header is dropped, and no Expect header goes out even for a POST.
TEST(HttpRequest, SendsTheCompletedHeadersCookiesAndBody) {
  LoopbackServer server(AnswerOk());
  HttpRequestOptions options = Get(server.Url("/form?x=1"));
  options.method = 1;
  options.bodyText = "名字=值";
  options.cookies = "a=1; b=2";
  options.extraHeaders = "user-agent: mine\r\nConnection: keep-alive\r\nx-trace: 1";
  const HttpResponse response = HttpRequest(options);
  EXPECT_EQ(response.status, "200 OK");
  EXPECT_EQ(response.text, "ok");
  EXPECT_EQ(response.returnedCookies, "a=1; b=3; c=4");
  const std::vector<RecordedRequest> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const RecordedRequest& request = requests[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/form?x=1");
  EXPECT_EQ(request.body, Utf8ToGbk("名字=值"));
  EXPECT_EQ(request.Header("User-Agent"), "mine") << request.head;
  EXPECT_EQ(request.head.find("user-agent"), std::string::npos) << "one User-Agent, its name normalised";
  EXPECT_EQ(request.Header("X-Trace"), "1");
  EXPECT_EQ(request.Header("Accept"), "text/html, application/xhtml+xml, */*");
  EXPECT_EQ(request.Header("Accept-Encoding"), "identity");
  EXPECT_EQ(request.Header("Accept-Language"), "zh-cn");
  EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(request.Header("Cache-Control"), "no-cache");
  EXPECT_EQ(request.Header("Cookie"), "a=1; b=2");
  EXPECT_EQ(request.Header("Expect"), "");
  EXPECT_EQ(request.head.find("keep-alive"), std::string::npos);
}

TEST(HttpRequest, MethodsBodiesAndCredentialsOnTheWire) {
  LoopbackServer server(AnswerOk());
  const std::string big(3 * 1024 * 1024 + 7, 'b');  // goes out in pieces
  // Method codes outside the table send GET, and HEAD sends no body even when one is given. Basic
  // credentials go on every request.
  const struct {
    int method;
    std::string body;
    std::string_view sentMethod, sentBody;
  } cases[] = {{9, "", "GET", ""},       {-1, "", "GET", ""},   {2, "ignored", "HEAD", ""},
               {3, "put", "PUT", "put"}, {5, "", "DELETE", ""}, {1, big, "POST", big}};
  for (const auto& c : cases) {
    HttpRequestOptions options = Get(server.Url("/m"));
    options.method = c.method;
    options.bodyBytes = c.body;
    options.serverUser = "user";
    options.serverPassword = "pass";
    EXPECT_EQ(HttpRequest(options).status, "200 OK") << c.method;
  }
  const std::vector<RecordedRequest> requests = server.Requests();
  ASSERT_EQ(requests.size(), std::size(cases));
  for (std::size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].method, cases[i].sentMethod);
    EXPECT_TRUE(requests[i].body == cases[i].sentBody) << cases[i].method;
    EXPECT_EQ(requests[i].Header("Authorization"), "Basic dXNlcjpwYXNz");  // user:pass
    EXPECT_EQ(requests[i].Header("Cookie"), "") << "no cookies given, none sent";
  }
  // Index 3 is the PUT, which carries a body yet gets no Content-Type.
  EXPECT_EQ(requests[3].Header("Content-Type"), "") << "only POST gets the form content type";
}

TEST(HttpRequest, GoesThroughAProxyWithItsCredentials) {
  LoopbackServer proxy(AnswerOk());
  // The target host need not answer because the proxy replies. The recorded targets show that each
  // request carried the full URL.
  HttpRequestOptions options = Get("http://127.0.0.1:9/through/proxy");
  options.proxy = "127.0.0.1:" + std::to_string(proxy.Port());
  options.proxyUser = "pu";
  options.proxyPassword = "pp";
  EXPECT_EQ(HttpRequest(options).status, "200 OK");

  HttpObjectOptions object;
  object.url = "http://127.0.0.1:9/object";
  object.proxy = options.proxy;
  object.proxyUser = "pu";
  object.proxyPassword = "pp";
  EXPECT_EQ(HttpObjectRequest(object).status, 200);

  const std::vector<RecordedRequest> requests = proxy.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "http://127.0.0.1:9/through/proxy");
  EXPECT_EQ(requests[1].target, "http://127.0.0.1:9/object");
  for (const RecordedRequest& request : requests)
    EXPECT_EQ(request.Header("Proxy-Authorization"), "Basic cHU6cHA=");  // pu:pp
}

// With a session the second request goes over the first one's connection. A "Cookie: " prefix is
// stripped before sending, and the returned headers start after the status line.
TEST(HttpObjectRequest, CompletesItsOwnHeadersAndReusesTheCallersSession) {
  LoopbackServer server(AnswerOk());
  HttpSession session;
  HttpObjectOptions options;
  options.url = server.Url("/ip");
  options.cookies = "Cookie: a=1";
  options.extraHeaders = "user-agent: mine";
  options.session = &session;
  const HttpObjectResponse first = HttpObjectRequest(options);
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.body, "ok");
  EXPECT_EQ(first.returnedCookies, "a=1; b=3; c=4");
  EXPECT_TRUE(first.headers.starts_with("Set-Cookie: b=3")) << "no status line: " << first.headers;
  options.cookies.clear();
  EXPECT_EQ(HttpObjectRequest(options).body, "ok");

  const std::vector<RecordedRequest> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(server.Connections(), 1) << "the second request went over the session's connection";
  const RecordedRequest& request = requests[0];
  EXPECT_EQ(request.Header("Cookie"), "a=1");
  EXPECT_EQ(request.Header("User-Agent"), "mine");
  EXPECT_EQ(request.Header("Accept"), "*/*");
  EXPECT_EQ(request.Header("Referer"), options.url);
  EXPECT_EQ(request.Header("Accept-Language"), "zh-cn");
}

// Answers that break the exchange, and what each facility makes of them.
TEST(HttpRequest, BrokenAnswersFailWithTheirTexts) {
  // Each case is a handler that breaks the exchange in one way. Both facilities must report the
  // failure, return no body and agree on the numeric code.
  const struct {
    std::string_view name;
    std::function<bool(const RecordedRequest&, LoopbackConnection&)> answer;
    std::string_view status;
  } cases[] = {
      {"cut before its length",
       [](const RecordedRequest&, LoopbackConnection& c) {
         c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(500, 'x'));
         return false;
       },
       kCutShort},
      {"cut before the last chunk",
       [](const RecordedRequest&, LoopbackConnection& c) {
         c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n");
         return false;
       },
       kCutShort},
      {"stalls in the body",
       [](const RecordedRequest&, LoopbackConnection& c) {
         // Sends 3 of the 10 bytes and then holds the connection open, so the one-second timeout,
         // not a close, ends the read.
         c.Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
         c.WaitUntilClosed();
         return false;
       },
       kCutShort},
      {"never answers",
       [](const RecordedRequest&, LoopbackConnection& c) {
         // Never answering and closing at once both give 712, since no response line arrives.
         c.WaitUntilClosed();
         return false;
       },
       "712 服务器未响应!"},
      {"closes at once", [](const RecordedRequest&, LoopbackConnection&) { return false; }, "712 服务器未响应!"},
      {"endless body",
       [](const RecordedRequest&, LoopbackConnection& c) {
         // Chunks of 0x4000 bytes keep coming until sending fails, so only the 1,048,576-byte cap
         // set below can end the read, with 714.
         if (!c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return false;
         const std::string chunk = "4000\r\n" + std::string(0x4000, 'e') + "\r\n";
         while (c.Send(chunk)) {
         }
         return false;
       },
       "714 响应过大!"},
      {"announces too much",
       [](const RecordedRequest&, LoopbackConnection& c) {
         // No body is ever sent, so the announced 2,000,000 bytes, above the cap, are what trigger
         // 714.
         c.Send("HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\n\r\n");
         c.WaitUntilClosed();
         return false;
       },
       "714 响应过大!"},
  };
  for (const auto& c : cases) {
    LoopbackServer server(c.answer);
    HttpRequestOptions options = Get(server.Url("/broken"));
    // One second keeps the stalled cases short, and the cap of 1,048,576 bytes is what the two
    // oversize cases exceed.
    options.timeoutSeconds = 1;
    options.maxBodyBytes = 1024 * 1024;
    const HttpResponse response = HttpRequest(options);
    EXPECT_EQ(response.status, c.status) << c.name;
    EXPECT_TRUE(response.failed) << c.name;
    EXPECT_EQ(response.text, "") << c.name;
    EXPECT_EQ(response.bodyBytes, "") << c.name;

    HttpObjectOptions object;
    object.url = options.url;
    object.timeoutSeconds = 1;
    object.maxBodyBytes = options.maxBodyBytes;
    const HttpObjectResponse objectResponse = HttpObjectRequest(object);
    // The object facility's number must equal the first three characters of the text status, for
    // example 713 for kCutShort.
    EXPECT_EQ(objectResponse.status, std::stoi(std::string(c.status.substr(0, 3)))) << c.name;
    EXPECT_EQ(objectResponse.body, "") << c.name;
  }
}

// Fifteen bytes sent 100 ms apart take about 1.5 s, past the one-second timeout. The body still
// completes, so the timeout is not a limit on the whole transfer.
TEST(HttpRequest, ASlowTransferThatMovesIsNotCut) {
  LoopbackServer server([](const RecordedRequest&, LoopbackConnection& c) {
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 15\r\n\r\n");
    for (char byte : std::string("slow but moving")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!c.Send(std::string(1, byte))) return false;
    }
    return false;
  });
  HttpRequestOptions options = Get(server.Url("/slow"));
  options.timeoutSeconds = 1;
  EXPECT_EQ(HttpRequest(options).text, "slow but moving");
}

TEST(HttpRequest, OnlyWebAddressesAreFetched) {
  // URLs with a non-http scheme, no scheme, no host, or no text at all are refused with 701 by
  // both facilities.
  for (std::string url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/x", "http://", ""}) {
    const HttpResponse response = HttpRequest(Get(url));
    EXPECT_EQ(response.status, "701 解析URL地址失败!") << url;
    HttpObjectOptions object;
    object.url = url;
    EXPECT_EQ(HttpObjectRequest(object).status, 701) << url;
  }
  const std::string refused = "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/";
  // A port with nothing listening gives 703.
  EXPECT_EQ(HttpRequest(Get(refused)).status, "703 创建WinHttp连接失败!");
}

TEST(HttpRequest, NginxRedirectsCookiesAndCharsets) {
  const test::NginxServer& nginx = *Site().nginx;
  ASSERT_TRUE(nginx.Running()) << nginx.Problem();

  // Redirects are followed unless noRedirect is set. That keeps the 302 with its Location and full
  // raw headers, and a redirect to an ftp URL fails with 701.
  HttpResponse followed = HttpRequest(Get(nginx.Url("/redirect")));
  EXPECT_EQ(followed.status, "200 OK");
  EXPECT_EQ(followed.text, "<html><body><div>hello</div><div>world</div></body></html>");

  HttpRequestOptions options = Get(nginx.Url("/redirect"));
  options.noRedirect = true;
  const HttpResponse held = HttpRequest(options);
  EXPECT_EQ(held.status, "302 Moved Temporarily");
  EXPECT_EQ(held.location, nginx.Url("/files/hello.html"));
  EXPECT_TRUE(held.headers.starts_with("HTTP/1.1 302")) << held.headers;
  EXPECT_TRUE(held.headers.ends_with("\r\n\r\n")) << held.headers;

  EXPECT_EQ(HttpRequest(Get(nginx.Url("/redirect-ftp"))).status, "701 解析URL地址失败!");

  // With mergeCookies false only the server's own cookies come back. A cookie the server deletes
  // drops out of the merged list.
  options = Get(nginx.Url("/cookies"));
  options.cookies = "a=1; b=2";
  EXPECT_EQ(HttpRequest(options).returnedCookies, "a=1; b=3; c=4");
  options.mergeCookies = false;
  EXPECT_EQ(HttpRequest(options).returnedCookies, "b=3; c=4");
  options = Get(nginx.Url("/delete-cookie"));
  options.cookies = "a=1; b=2";
  EXPECT_EQ(HttpRequest(options).returnedCookies, "b=2");

  // text is decoded by the page's declared charset, while bodyBytes keeps the GBK bytes as
  // received.
  const HttpResponse utf8 = HttpRequest(Get(nginx.Url("/files/utf8.html")));
  EXPECT_EQ(utf8.text, "<meta charset=\"utf-8\"><div>公告</div>");
  const HttpResponse gbk = HttpRequest(Get(nginx.Url("/files/gbk.html")));
  EXPECT_EQ(gbk.text, "<meta charset=\"gb2312\"><div>公告</div>");
  EXPECT_EQ(gbk.bodyBytes, Utf8ToGbk(gbk.text)) << "the bytes come as they were sent";
  // A 404 comes back as its status text, not as a numbered failure.
  EXPECT_EQ(HttpRequest(Get(nginx.Url("/files/missing"))).status, "404 Not Found");
}

// Without caFile the site's certificate is rejected with 703 and an error mentioning the
// certificate. With the test CA the request succeeds, and the raw headers show HTTP/2 was used.
TEST(HttpRequest, TlsNeedsATrustedCertificateAndSpeaksHttp2) {
  const test::TestSite& site = Site();
  ASSERT_TRUE(site.nginx->Running()) << site.nginx->Problem();
  const std::string url = site.nginx->TlsUrl("/files/hello.html");
  const HttpResponse untrusted = HttpRequest(Get(url));
  EXPECT_EQ(untrusted.status, "703 创建WinHttp连接失败!");
  EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;

  HttpRequestOptions options = Get(url);
  options.caFile = site.certificates.caFile;
  const HttpResponse trusted = HttpRequest(options);
  EXPECT_EQ(trusted.status, "200 OK");
  EXPECT_TRUE(trusted.headers.starts_with("HTTP/2 200")) << trusted.headers;
  EXPECT_EQ(trusted.text, "<html><body><div>hello</div><div>world</div></body></html>");

  HttpObjectOptions object;
  object.url = url;
  EXPECT_EQ(HttpObjectRequest(object).status, 703);
  object.caFile = site.certificates.caFile;
  EXPECT_EQ(HttpObjectRequest(object).status, 200);
}

}  // namespace
}  // namespace qx
