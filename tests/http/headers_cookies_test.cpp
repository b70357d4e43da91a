/*
 * Tests the header and cookie text handling shared by the two request paths. It covers method
 * codes to names, header-name casing and lookup, and collecting Set-Cookie pairs. It also covers
 * merging returned cookies into the ones sent and the default headers each facility adds.
 * RequestHeaderText builds one CR LF-terminated block for HttpRequest, while ObjectRequestHeaders
 * returns a vector of single lines for HttpObjectRequest. The two facilities complete headers in
 * different orders and with different defaults.
 */
#include <gtest/gtest.h>

#include "common/http/http_headers.h"
#include "common/http/http_object_request.h"
#include "common/http/http_request.h"

namespace qx {
namespace {

TEST(HttpMethods, CodesOutsideTheTableAreGet) {
  const struct {
    int code;
    std::string_view name;
  } cases[] = {{0, "GET"},   {1, "POST"},    {2, "HEAD"},  {3, "PUT"}, {4, "OPTIONS"}, {5, "DELETE"},
               {6, "TRACE"}, {7, "CONNECT"}, {8, "PATCH"}, {9, "GET"}, {-1, "GET"},    {1000, "GET"}};
  for (const auto& c : cases) EXPECT_EQ(MethodName(c.code), c.name) << c.code;
}

// The name is everything before the first colon on a line. The first letter of each dash-separated
// piece of it is upper-cased. Values, lines without a colon and empty lines are left alone.
TEST(HttpHeaders, NormalizeHeaderNamesCapitalisesEveryPieceOfTheName) {
  const struct {
    std::string_view in, out;
  } cases[] = {
      {"content-type: text/plain", "Content-Type: text/plain"},
      {"x-my-header: a-b-c", "X-My-Header: a-b-c"},  // the value keeps its case
      {"accept: */*\r\nuser-agent: x", "Accept: */*\r\nUser-Agent: x"},
      {"eTag: 1", "ETag: 1"},  // the rest of a piece stays as it was
      {"host", "host"},        // no colon: no name
      {"a:\r\n\r\nb-c:d", "A:\r\n\r\nB-C:d"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeHeaderNames(c.in), c.out) << c.in;
}

// Lookup matches the whole name without regard to case and skips the status line. It trims the
// value and returns the first of duplicate headers, or an empty string when the name is absent.
TEST(HttpHeaders, LooksUpNamesWithoutCase) {
  const std::string headers = "HTTP/1.1 200 OK\r\nContent-Range:  bytes 0-0/10 \r\nX-A: 1\r\nx-a: 2\r\n\r\n";
  EXPECT_TRUE(HasHeaderNamed(headers, "content-range"));
  EXPECT_FALSE(HasHeaderNamed(headers, "Content"));
  EXPECT_EQ(HeaderValue(headers, "CONTENT-RANGE"), "bytes 0-0/10");
  EXPECT_EQ(HeaderValue(headers, "x-a"), "1");
  EXPECT_EQ(HeaderValue(headers, "missing"), "");
}

// Only a line whose name is exactly Set-Cookie, in any case, counts. The pair before its first ";"
// is trimmed and empty pairs are skipped. The pairs are joined with "; ".
TEST(HttpCookies, ExtractCookiesTakesThePairOfEverySetCookieLine) {
  const struct {
    std::string_view headers, cookies;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1; Path=/\r\nset-cookie:b=2;HttpOnly\r\n\r\n", "a=1; b=2"},
      {"SET-COOKIE:  c=3 ; Path=/\r\n", "c=3"},
      {"Set-Cookie: plain=1\r\n", "plain=1"},  // no attributes: the whole value
      {"Set-Cookie: ; Path=/\r\nX-Set-Cookie: z=9; a\r\n", ""},
      {"Content-Type: text/html\r\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtractCookies(c.headers), c.cookies) << c.headers;
}

// A returned value of "deleted" removes that name, a returned name replaces the sent value in
// place, and new names are appended. A leading "Cookie:" and empty pieces in the sent text are
// dropped.
TEST(HttpCookies, MergeCookiesReplacesAddsAndDrops) {
  const struct {
    std::string_view sent, returned, merged;
  } cases[] = {
      {"a=1; b=2", "b=3; c=4", "a=1; b=3; c=4"},
      {"a=1; b=2", "a=deleted", "b=2"},
      {"Cookie: a=1", "a=2", "a=2"},
      {"", "x=1", "x=1"},
      {"a=1;;b=2 ", "", "a=1; b=2"},
      {"a=1", "A=2", "a=1; A=2"},  // names are case-sensitive
  };
  for (const auto& c : cases) EXPECT_EQ(MergeCookies(c.sent, c.returned), c.merged) << c.sent << " + " << c.returned;
  // Every "Cookie:" prefix, in any case, is stripped before the pairs are joined.
  EXPECT_EQ(CookiePairsOf("Cookie: a=1; cookie:b=2"), "a=1; b=2");
}

// What each facility adds to the caller's headers.
TEST(HttpHeaderCompletion, RequestAddsOnlyWhatIsMissing) {
  HttpRequestOptions options;
  options.url = "http://127.0.0.1/";
  options.extraHeaders = "user-agent: mine\r\nAccept: text/plain";
  options.cookies = "a=1";
  // Caller headers come first with their names normalised, then each missing default in a fixed
  // order. Cookie comes last, taken from options.cookies.
  const std::string text = RequestHeaderText(options);
  EXPECT_EQ(text,
            "User-Agent: mine\r\nAccept: text/plain\r\n"
            "Accept-Encoding: identity\r\nAccept-Language: zh-cn\r\nCache-Control: no-cache\r\nCookie: a=1\r\n");

  options = {};
  options.method = 1;
  options.cookies = "Cookie: b=2";
  options.extraHeaders = "connection: keep-alive\r\nX-A: 1";
  // The caller's Connection line is removed, and a "Cookie: " already in options.cookies is not
  // doubled. A POST gets the browser defaults plus the form Content-Type.
  EXPECT_EQ(RequestHeaderText(options),
            "X-A: 1\r\nUser-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"
            "Accept: text/html, application/xhtml+xml, */*\r\nAccept-Encoding: identity\r\n"
            "Accept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            "Cache-Control: no-cache\r\nCookie: b=2\r\n");

  options = {};
  options.completeHeaders = false;
  options.normalizeHeaderNames = false;
  options.extraHeaders = "x-raw: 1\r\nCookie: mine=1";
  options.cookies = "ignored=1";  // a Cookie line is already there
  // With completion and normalisation both off, the caller's lines go out unchanged apart from a
  // final CR LF.
  EXPECT_EQ(RequestHeaderText(options), "x-raw: 1\r\nCookie: mine=1\r\n");
}

TEST(HttpHeaderCompletion, ObjectRequestSetsHeadersOneByOne) {
  HttpObjectOptions options;
  options.url = "http://127.0.0.1/p?q=1";
  options.extraHeaders = "  user-agent :  mine  \r\nX-A: 1\r\nx-a: 2\r\nConnection: keep-alive";
  options.cookies = "Cookie: a=1; b=2";
  // The cookie line comes first here. Names are trimmed and normalised, a later duplicate replaces
  // an earlier one, and Connection is dropped. Referer is set to the request URL.
  EXPECT_EQ(ObjectRequestHeaders(options),
            (std::vector<std::string>{"Cookie: a=1; b=2", "User-Agent: mine", "X-A: 2", "Accept: */*",
                                      "Referer: http://127.0.0.1/p?q=1", "Accept-Language: zh-cn"}));
  options = {};
  options.method = 1;
  options.extraHeaders = "X-One: 1";  // a single header without CR LF
  // With no URL the Referer is empty. A POST adds a User-Agent different from HttpRequest's, plus
  // the form Content-Type.
  EXPECT_EQ(ObjectRequestHeaders(options),
            (std::vector<std::string>{"X-One: 1", "Accept: */*", "Referer: ", "Accept-Language: zh-cn",
                                      "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)",
                                      "Content-Type: application/x-www-form-urlencoded"}));
}

}  // namespace
}  // namespace qx
