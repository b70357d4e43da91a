#pragma once
// The requests of the ranged downloader and the check of what comes back for a block.
#include <cstdint>
#include <string>

#include "common/http/http_transfer.h"

namespace qx {

class StopToken;

struct DownloadSource {
  std::string url;
  std::string referer;  // empty: the URL
  std::string caFile;
  bool inet = true;  // the downloader's own headers; false: completed as the request object does
  const StopToken* stop = nullptr;
};

// A GET for bytes first..last with the downloader's headers: Accept */*, Accept-Language
// zh-cn, the Mozilla/4.0 User-Agent, Content-Type */*, the Referer, and 10-second
// time-outs.
HttpExchange RangeExchange(const DownloadSource& source, std::int64_t first, std::int64_t last);

// What a block's answer is worth: kGood only for a 206 whose Content-Range starts at the
// block, covers exactly the bytes that came, and spans the block (or ends the resource);
// kPastEnd for 416 (the resource ends before the block); else kBad with the reason.
enum class BlockVerdict { kGood, kPastEnd, kBad };
struct BlockCheck {
  BlockVerdict verdict = BlockVerdict::kBad;
  std::string reason;
};
BlockCheck CheckBlock(const HttpOutcome& outcome, std::int64_t start, std::int64_t blockBytes, std::int64_t total);

// The failure of an exchange in words: its numbered text and libcurl's reason.
std::string ExchangeFailureText(const HttpOutcome& outcome);

}  // namespace qx
