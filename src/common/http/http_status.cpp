/*
 * Turns exchange failures and status lines into the numbers and texts the requests report. Each
 * failure has a fixed text whose first three characters are its number, and FailureNumber reads
 * that number back out of the text, so number and text are defined in one place. StatusTextOf
 * parses a status line into "code reason" and fills a missing reason from ReasonPhrase.
 */
#include "common/http/http_status.h"

#include <array>
#include <utility>

#include "common/http/http_headers.h"

namespace qx {

std::string_view FailureText(HttpFailure failure) {
  switch (failure) {
    case HttpFailure::kNone:
      // An empty text makes FailureNumber give 0.
      return {};
    case HttpFailure::kNoClient:
      return "700 当前系统不支持WinHttp服务!";
    case HttpFailure::kBadUrl:
      return "701 解析URL地址失败!";
    case HttpFailure::kProxy:
      return "702 创建WinHttp会话失败!";
    case HttpFailure::kNoConnection:
      return "703 创建WinHttp连接失败!";
    case HttpFailure::kSendFailed:
      return "711 发送请求失败!";
    case HttpFailure::kNoResponse:
      return "712 服务器未响应!";
    case HttpFailure::kCutShort:
      return "713 接收数据失败!";
    case HttpFailure::kTooLarge:
      return "714 响应过大!";
  }
  // Reached only for a value outside the enumerators; it gives empty text, and so number 0.
  return {};
}

int FailureNumber(HttpFailure failure) {
  const std::string_view text = FailureText(failure);
  // The number is read from the text's first three characters: kNoResponse gives 712.
  return text.empty() ? 0 : std::stoi(std::string(text.substr(0, 3)));
}

// A linear search of the table; a code that is not listed gives empty text.
std::string_view ReasonPhrase(long code) {
  static constexpr std::array<std::pair<long, std::string_view>, 46> kPhrases = {{
      {100, "Continue"},
      {101, "Switching Protocols"},
      {200, "OK"},
      {201, "Created"},
      {202, "Accepted"},
      {203, "Non-Authoritative Information"},
      {204, "No Content"},
      {205, "Reset Content"},
      {206, "Partial Content"},
      {300, "Multiple Choices"},
      {301, "Moved Permanently"},
      {302, "Found"},
      {303, "See Other"},
      {304, "Not Modified"},
      {305, "Use Proxy"},
      {307, "Temporary Redirect"},
      {308, "Permanent Redirect"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {402, "Payment Required"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {406, "Not Acceptable"},
      {407, "Proxy Authentication Required"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {410, "Gone"},
      {411, "Length Required"},
      {412, "Precondition Failed"},
      {413, "Payload Too Large"},
      {414, "URI Too Long"},
      {415, "Unsupported Media Type"},
      {416, "Range Not Satisfiable"},
      {417, "Expectation Failed"},
      {421, "Misdirected Request"},
      {422, "Unprocessable Entity"},
      {425, "Too Early"},
      {426, "Upgrade Required"},
      {429, "Too Many Requests"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {504, "Gateway Timeout"},
      {505, "HTTP Version Not Supported"},
  }};
  for (const auto& [number, phrase] : kPhrases)
    if (number == code) return phrase;
  return {};
}

std::string StatusTextOf(std::string_view statusLine) {
  statusLine = TrimHeaderSpace(statusLine);
  // The line must begin with "HTTP/" in exactly that case; otherwise the result is empty.
  if (!statusLine.starts_with("HTTP/")) return {};
  const std::size_t space = statusLine.find(' ');
  if (space == std::string_view::npos) return {};
  const std::string_view rest = TrimHeaderSpace(statusLine.substr(space + 1));
  // The code is the run of digits after the first blank and must be exactly three digits long, so
  // "HTTP/1.1 2000" and "HTTP/1.1 OK" both give empty text.
  const std::size_t digits = rest.find_first_not_of("0123456789");
  const std::string_view code = rest.substr(0, digits);
  if (code.size() != 3) return {};
  // The server's own reason is kept: "HTTP/1.1 404 Nicht gefunden" gives "404 Nicht gefunden", and
  // "HTTP/1.1 200OK" gives "200 OK".
  const std::string_view reason =
      digits == std::string_view::npos ? std::string_view() : TrimHeaderSpace(rest.substr(digits));
  if (!reason.empty()) return std::string(code) + " " + std::string(reason);
  // With no reason given, "HTTP/2 200" gives "200 OK", while a code that is not in the table, such
  // as 299, gives just "299".
  const std::string_view phrase = ReasonPhrase(std::stol(std::string(code)));
  return phrase.empty() ? std::string(code) : std::string(code) + " " + std::string(phrase);
}

}  // namespace qx
