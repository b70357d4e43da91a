/*
 * Asks one configured web service for this machine's public IPv4 address. ServiceText joins the
 * base with the service's fixed path and fetches the answer, and AddressInAnswer cuts the address
 * out by that service's rule. Service 0 needs a second fetch of the page its frame points to.
 * LookUpPublicAddress returns only what passes IsDottedIpv4 after trimming.
 */
#include "remote/public_address_lookup.h"

#include "common/http/http_headers.h"
#include "common/http/http_object_request.h"
#include "common/http/http_request.h"
#include "common/text/gbk.h"
#include "common/text/text_between.h"

namespace qx {
namespace {

constexpr const char* kBrowserAgent =
    "User-Agent: Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/50.0.2661.87 Safari/537.36";
constexpr const char* kQqBrowserAgent =
    "User-Agent: Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/47.0.2526.80 Safari/537.36 Core/1.47.277.400 QQBrowser/9.4.7658.400";

enum class BodyText { kUtf8, kGbk };

// One row per service number, indexed by it: the path appended to the base, an optional header
// line sent with the request, and how the body bytes are decoded.
struct Service {
  const char* path;
  const char* header;  // extra header, or null
  BodyText decoding;
};

// Service 7 goes through HttpRequest and takes the text as that decodes it.
constexpr Service kServices[kAddressServiceCount] = {
    {"/", kBrowserAgent, BodyText::kGbk},
    {"/json/?lang=zh-CN", nullptr, BodyText::kUtf8},
    {"/model-poc2/h", nullptr, BodyText::kUtf8},
    {"/api/index?ip=&type=0", kQqBrowserAgent, BodyText::kUtf8},
    {"/ipJson.jsp?json=true", nullptr, BodyText::kGbk},
    {"/ip", nullptr, BodyText::kUtf8},
    {"/ip", nullptr, BodyText::kGbk},
    {"/json", nullptr, BodyText::kUtf8},
};

// The body of one GET through the request object, decoded; empty on failure.
std::string ObjectGet(const std::string& url, const char* header, BodyText decoding, const StopToken* stop) {
  HttpObjectOptions options;
  options.url = url;
  if (header) options.extraHeaders = header;
  options.stop = stop;
  const HttpObjectResponse response = HttpObjectRequest(options);
  // Statuses 200 to 399 keep their body; any other status gives empty text.
  if (response.status < 200 || response.status >= 400) return {};
  return decoding == BodyText::kUtf8 ? SanitizeUtf8(response.body) : GbkToUtf8(response.body);
}

std::string ServiceText(int service, const std::string& base, const StopToken* stop) {
  const Service& rule = kServices[service];
  std::string url = base;
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += rule.path;
  // Here the response's failed flag, not a status range, decides whether the answer counts.
  if (service == 7) {
    HttpRequestOptions options;
    options.url = url;
    options.stop = stop;
    const HttpResponse response = HttpRequest(options);
    return response.failed ? std::string() : AddressInAnswer(service, response.text);
  }
  const std::string text = ObjectGet(url, rule.header, rule.decoding, stop);
  if (service != 0) return AddressInAnswer(service, text);
  // Service 0's own page holds no address, only a frame. The frame's page is fetched as UTF-8, and
  // the address is read between the marker and "</title>".
  const std::string frame = FrameAddress(text);
  if (frame.empty()) return {};
  return TextBetween(ObjectGet(frame, nullptr, BodyText::kUtf8, stop), "您的IP地址是：", "</title>");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string AddressInAnswer(int service, std::string_view text) {
  switch (service) {
    case 1:
      return TextBetween(text, "\"query\":\"", "\"");
    case 2:
      return std::string(text);
    case 3:
    case 4:
      return TextBetween(text, "\"ip\":\"", "\"");
    case 5: {
      const std::size_t at = text.rfind("IP:");
      return at == std::string_view::npos ? std::string() : std::string(text.substr(at + 3));
    }
    case 6: {
      // Only the first line counts; an answer with no line feed at all gives empty text, even a
      // bare address.
      const std::size_t feed = text.find('\n');
      return feed == std::string_view::npos ? std::string() : std::string(text.substr(0, feed));
    }
    case 7:
      return TextBetween(text, "ip\": \"", "\"");
    default:
      return {};
  }
}

std::string FrameAddress(std::string_view page) {
  std::string frame = TextBetween(page, "<iframe src=\"", "\"");
  if (!frame.empty() && !frame.starts_with("http")) frame = "http:" + frame;
  return frame;
}

bool IsDottedIpv4(std::string_view text) {
  int parts = 0;
  std::size_t at = 0;
  while (true) {
    std::size_t digits = 0;
    int value = 0;
    while (at < text.size() && IsDigit(text[at]) && digits < 4) value = value * 10 + (text[at++] - '0'), ++digits;
    if (digits == 0 || digits > 3 || value > 255) return false;
    if (++parts == 4) return at == text.size();
    if (at >= text.size() || text[at] != '.') return false;
    ++at;
  }
}

std::string LookUpPublicAddress(int service, const RemoteSettings& settings, const StopToken* stop) {
  if (service < 0 || service >= kAddressServiceCount) return {};
  const std::string& base = settings.addressServices[static_cast<std::size_t>(service)];
  if (base.empty()) return {};
  const std::string address(TrimHeaderSpace(ServiceText(service, base, stop)));
  return IsDottedIpv4(address) ? address : std::string();
}

}  // namespace qx
