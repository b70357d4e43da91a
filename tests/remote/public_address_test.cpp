/*
 * Covers finding this machine's public IPv4 address through numbered lookup services. IsDottedIpv4
 * accepts only four dotted decimal parts of at most 255. AddressInAnswer applies one service's
 * extraction rule to that service's answer. FrameAddress pulls the iframe source that the first
 * service's page points to. LookUpPublicAddress fetches the configured service URL and extracts an
 * address from it. The AddressServicesTest fixture puts every service under its own path on one
 * loopback server and answers unknown targets with a 404 page that holds an address.
 */
#include <gtest/gtest.h>

#include "common/text/gbk.h"
#include "remote/public_address_lookup.h"
#include "route_server.h"

namespace qx {
namespace {

using test::RecordedRequest;
using test::Response;

TEST(PublicAddress, DottedIpv4Only) {
  for (const char* good : {"1.2.3.4", "255.255.255.255", "0.0.0.0"}) EXPECT_TRUE(IsDottedIpv4(good)) << good;
  // Trailing spaces, empty parts, too few or too many parts, values over 255, four-digit parts and
  // surrounding markup are all rejected.
  for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.4 ", "a.b.c.d", "1..2.3", "1234.1.1.1",
                          "<html>1.2.3.4</html>", "::1"})
    EXPECT_FALSE(IsDottedIpv4(bad)) << bad;
}

// One case: a service number, its answer text and the text expected back.
struct AnswerCase {
  int service;
  std::string text, address;
};

class AddressInAnswerCases : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AddressInAnswerCases, TakesTheServicesPart) {
  EXPECT_EQ(AddressInAnswer(GetParam().service, GetParam().text), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Rules, AddressInAnswerCases,
                         ::testing::Values(AnswerCase{1, R"({"status":"success","query":"1.2.3.4"})", "1.2.3.4"},
                                           AnswerCase{1, R"({"status":"fail"})", ""},
                                           AnswerCase{2, "1.2.3.4\n", "1.2.3.4\n"},
                                           AnswerCase{3, R"({"ip":"5.6.7.8","type":0})", "5.6.7.8"},
                                           AnswerCase{4, R"({"ip":"9.9.9.9","addr":"北京"})", "9.9.9.9"},
                                           AnswerCase{5, "<p>IP: 0.0.0.0</p>IP:1.1.1.1", "1.1.1.1"},
                                           AnswerCase{5, "no address", ""}, AnswerCase{6, "2.2.2.2\nrest", "2.2.2.2"},
                                           AnswerCase{6, "2.2.2.2", ""},
                                           AnswerCase{7, "{\n  \"ip\": \"3.3.3.3\",\n}", "3.3.3.3"}));

TEST(PublicAddress, FrameAddressGetsAScheme) {
  // A protocol-relative source gets http:, an absolute source is kept, and a page without a frame
  // gives an empty text.
  EXPECT_EQ(FrameAddress(R"(<iframe src="//x.example/ic.asp" rel="nofollow">)"), "http://x.example/ic.asp");
  EXPECT_EQ(FrameAddress(R"(<iframe src="https://x.example/a">)"), "https://x.example/a");
  EXPECT_EQ(FrameAddress("<p>no frame</p>"), "");
}

// Eight services on one loopback server, each under its own base path.
class AddressServicesTest : public ::testing::Test {
 protected:
  // Each base URL is the server plus /s and the service index, so the paths below show which
  // service was asked.
  AddressServicesTest() : server([this](const RecordedRequest& request) { return Answer(request); }) {
    for (int service = 0; service < kAddressServiceCount; ++service)
      settings.addressServices[static_cast<std::size_t>(service)] = server.Url("/s" + std::to_string(service));
  }

  std::string Answer(const RecordedRequest& request) {
    const auto it = answers.find(request.target);
    return it == answers.end() ? Response("404 Not Found", "", "<html>404 1.2.3.4</html>")
                               : Response("200 OK", "", it->second);
  }

  std::map<std::string, std::string> answers;
  RemoteSettings settings;
  test::RouteServer server;
};

TEST_F(AddressServicesTest, EachServiceByItsPathAndRule) {
  // Service 0's page and service 4's answer are converted to GBK, so the lookups must decode them.
  // substr(5) drops http: to make the frame source protocol-relative.
  answers = {{"/s0/", Utf8ToGbk("<title>IP</title><iframe src=\"" + server.Url("/frame").substr(5) + "\">")},
             {"/frame", "<html><title>您的IP地址是：[10.0.0.1]</title>"},
             {"/s1/json/?lang=zh-CN", R"({"query":"10.0.0.2"})"},
             {"/s2/model-poc2/h", "10.0.0.3\n"},
             {"/s3/api/index?ip=&type=0", R"({"ip":"10.0.0.4"})"},
             {"/s4/ipJson.jsp?json=true", Utf8ToGbk(R"({"ip":"10.0.0.5","addr":"浙江"})")},
             {"/s5/ip", "<b>IP:</b> IP: 10.0.0.6 "},
             {"/s6/ip", "10.0.0.7\n"},
             {"/s7/json", "{\"ip\": \"10.0.0.8\"}"}};
  // Service 0's frame answers "[10.0.0.1]": not an address.
  EXPECT_EQ(LookUpPublicAddress(0, settings), "");
  answers["/frame"] = "<html><title>您的IP地址是：10.0.0.1</title>";
  // With a plain address in the title, each service n yields 10.0.0.(n+1).
  for (int service = 0; service < kAddressServiceCount; ++service)
    EXPECT_EQ(LookUpPublicAddress(service, settings), "10.0.0." + std::to_string(service + 1)) << service;

  const auto requests = server.Requests();
  const auto first =
      std::find_if(requests.begin(), requests.end(), [](const RecordedRequest& r) { return r.target == "/s0/"; });
  ASSERT_NE(first, requests.end());
  // Services 0 and 3 send different User-Agent headers, each recognised here by a version
  // fragment.
  EXPECT_NE(first->Header("User-Agent").find("Chrome/50.0.2661.87"), std::string::npos);
  const auto third = std::find_if(requests.begin(), requests.end(),
                                  [](const RecordedRequest& r) { return r.target == "/s3/api/index?ip=&type=0"; });
  ASSERT_NE(third, requests.end());
  EXPECT_NE(third->Header("User-Agent").find("QQBrowser/9.4.7658.400"), std::string::npos);
}

TEST_F(AddressServicesTest, PagesThatAreNoAddressGiveNothing) {
  answers = {{"/s2/model-poc2/h", "<html><body>Service Unavailable</body></html>"},
             {"/s6/ip", "10.0.0.7"},  // no line feed
             {"/s0/", "<iframe src=\"javascript:alert(1)\">"}};
  EXPECT_EQ(LookUpPublicAddress(2, settings), "");
  EXPECT_EQ(LookUpPublicAddress(6, settings), "");
  EXPECT_EQ(LookUpPublicAddress(0, settings), "");
  EXPECT_EQ(LookUpPublicAddress(1, settings), "");  // the 404 page holds an address, but is no answer
  // Index 8 is past the eight services and yields an empty text.
  EXPECT_EQ(LookUpPublicAddress(8, settings), "");
}

}  // namespace
}  // namespace qx
