/*
 * Builds the POST that fetches a shared note and turns the JSON answer back into the note's plain
 * text. The URL is the endpoint without trailing slashes, a fixed path and a millisecond stamp.
 * The body is fixed JSON text with a sequence number and the link's key spliced in.
 */
#include "remote/share_request.h"

#include <cstdio>

#include "common/http/html_text.h"
#include "common/json/json_document.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

// The two inner objects are JSON texts themselves, escaped inside the outer one.
constexpr std::string_view kBodyBeforeSequence = R"({"req_header":"{\"seq\":)";
constexpr std::string_view kBodyBeforeKey =
    R"(,\"type\":1,\"cmd\":12002,\"appid\":30113,\"version\":3,\"major_version\":3,\"minor_version\":3,)"
    R"(\"fix_version\":3,\"wx_openid\":\"\",\"user_flag\":0}","req_body":"{\"ReqMsg_body\":{\"ext_req_head\":)"
    R"({\"token_info\":{\"token_type\":0,\"login_key_type\":1,\"login_key_value\":\"\"},\"language_info\":)"
    R"({\"language_type\":2052}},\".weiyun.WeiyunShareViewMsgReq_body\":{\"share_pwd\":null,\"share_key\":\")";
constexpr std::string_view kBodyAfterKey = R"(\"}}}"})";
constexpr std::string_view kSharePath = "/webapp/json/weiyunShareNoLogin/WeiyunShareView?g_tk=0&_";

// The key goes inside a JSON string that is itself inside a JSON string: only characters
// that need no escaping at either level are kept, so a configured key cannot change the body.
std::string KeyForBody(std::string_view key) {
  std::string kept;
  for (char c : key)
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) kept += c;
  return kept;
}

}  // namespace

std::string ShareKey(std::string_view shareLink) {
  // The key is whatever follows the last slash; a link without a slash is taken whole, and one
  // ending in a slash gives an empty key.
  const std::size_t slash = shareLink.rfind('/');
  return std::string(slash == std::string_view::npos ? shareLink : shareLink.substr(slash + 1));
}

std::int64_t ChinaSeconds(const LocalDateTime& now) { return WallClockSeconds(now) - 8 * 3600; }

std::string ShareSequence(const LocalDateTime& now, int random) {
  char text[32];
  // Ten zero-padded digits of seconds, then four of the random number: seconds 1700000000 and
  // random 42 give "17000000000042". The modulo keeps a non-negative random number to four digits.
  std::snprintf(text, sizeof text, "%010lld%04d", static_cast<long long>(ChinaSeconds(now)), random % 10000);
  return text;
}

ShareRequest BuildShareRequest(std::string_view endpoint, std::string_view shareLink, const LocalDateTime& now,
                               int random) {
  ShareRequest request;
  std::string base(endpoint);
  while (!base.empty() && base.back() == '/') base.pop_back();
  char milliseconds[32];
  // The URL's stamp is the same seconds followed by three digits of milliseconds: 1700000000 and 5
  // ms give "1700000000005".
  std::snprintf(milliseconds, sizeof milliseconds, "%010lld%03d", static_cast<long long>(ChinaSeconds(now)),
                now.milliseconds % 1000);
  request.url = base + std::string(kSharePath) + milliseconds;
  request.body = std::string(kBodyBeforeSequence) + ShareSequence(now, random) + std::string(kBodyBeforeKey) +
                 KeyForBody(ShareKey(shareLink)) + std::string(kBodyAfterKey);
  request.headers = "content-type: application/json;charset=UTF-8";
  request.cookies = "wyctoken=0";
  return request;
}

std::string NoteTextFromAnswer(std::string_view answerBytes) {
  JsonDocument document;
  // An answer that is not JSON gives empty text, which ParseNotice then rejects because no section
  // is found.
  if (!document.Parse(SanitizeUtf8(answerBytes))) return {};
  return HtmlToText(document.GetText("data['rsp_body']['RspMsg_body']['note_list'][0]['html_content']"));
}

}  // namespace qx
