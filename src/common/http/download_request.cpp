/*
 * Builds the GET for one block of a ranged download and judges the answer for that block.
 * RangeExchange sets the downloader's headers, or hands them to ObjectRequestHeaders as extra
 * lines when source.inet is false. CheckBlock turns status, transfer failure and Content-Range
 * into kGood, kPastEnd or kBad with a reason text.
 */
#include "common/http/download_request.h"

#include "common/http/download_name.h"
#include "common/http/http_headers.h"
#include "common/http/http_object_request.h"

namespace qx {
namespace {

constexpr long kTimeoutSeconds = 10;

}  // namespace

HttpExchange RangeExchange(const DownloadSource& source, std::int64_t first, std::int64_t last) {
  HttpExchange exchange;
  exchange.url = source.url;
  // Range ends are inclusive: first 0 and last 1023 ask for 1,024 bytes.
  exchange.headers = {
      "Accept: */*",
      "Accept-Language: zh-cn",
      "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)",
      "Content-Type: */*",
      "Referer: " + (source.referer.empty() ? source.url : source.referer),
      "Range: bytes=" + std::to_string(first) + "-" + std::to_string(last),
  };
  if (!source.inet) {
    HttpObjectOptions object;
    object.url = source.url;
    // Each header becomes one CRLF-ended line of extraHeaders; what ObjectRequestHeaders returns
    // replaces the list.
    for (const std::string& line : exchange.headers) object.extraHeaders += line + "\r\n";
    exchange.headers = ObjectRequestHeaders(object);
  }
  exchange.timeoutSeconds = kTimeoutSeconds;
  exchange.caFile = source.caFile;
  exchange.stop = source.stop;
  return exchange;
}

std::string ExchangeFailureText(const HttpOutcome& outcome) {
  std::string text(FailureText(outcome.failure));
  if (!outcome.error.empty()) text += "（" + outcome.error + "）";
  return text;
}

BlockCheck CheckBlock(const HttpOutcome& outcome, std::int64_t start, std::int64_t blockBytes, std::int64_t total) {
  // 416 is checked before a transfer failure, as it means the block lies past the resource's end.
  if (outcome.status == 416) return {BlockVerdict::kPastEnd, {}};
  // Any other status says more than what became of its body (a 200 is cut at the block's size).
  if (outcome.status != 0 && outcome.status != 206)
    return {BlockVerdict::kBad, "状态码：" + std::to_string(outcome.status)};
  if (outcome.failure != HttpFailure::kNone) return {BlockVerdict::kBad, ExchangeFailureText(outcome)};
  const std::int64_t length = static_cast<std::int64_t>(outcome.body.size());
  const std::optional<ContentRange> range = ParseContentRange(HeaderValue(outcome.headers, "Content-Range"));
  // Example: start 4096, blockBytes 1024, total 4600; "bytes 4096-4599/4600" with 504 bytes fits,
  // as it is short but 4096 + 504 ends the resource.
  const bool fits = range && range->first == start && range->last - range->first + 1 == length &&
                    (range->total == -1 || range->total == total) &&
                    (length == blockBytes || (length < blockBytes && start + length == total));
  if (!fits)
    return {BlockVerdict::kBad, "数据块不符：请求 " + std::to_string(start) + " 起 " + std::to_string(blockBytes) +
                                    " 字节，收到 " + std::to_string(length) +
                                    " 字节（Content-Range: " + HeaderValue(outcome.headers, "Content-Range") + "）"};
  return {BlockVerdict::kGood, {}};
}

}  // namespace qx
