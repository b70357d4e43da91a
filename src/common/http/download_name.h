#pragma once
// What a ranged download learns from the server's headers: the parts of a Content-Range
// and the file name it offers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

struct ContentRange {
  std::int64_t first = 0, last = 0;  // bytes of this part, both included
  std::int64_t total = -1;           // size of the whole resource; -1 for "*"
};

// "bytes 0-1023/4096"; nullopt for anything else.
std::optional<ContentRange> ParseContentRange(std::string_view value);

// The size a Content-Range announces: the number after its last "/"; -1 when the header
// is missing, says "*" or holds no number.
std::int64_t AnnouncedTotalSize(std::string_view contentRange);

// Every "%XX" whose two digits are among 0123456789ABCDEF decoded to its byte; the rest
// as it stands (so "%2f" stays, as the digit set has no lower-case letters).
std::string DecodePercentEscapes(std::string_view text);

// The name a download offers: the filename= of a Content-Disposition (quotes removed,
// escapes decoded), else the last path element of the URL (before any "?" or "#").
// Decoded bytes that are not UTF-8 are read as GBK. Empty text when the name would not
// stay in its folder (see IsPlainFileName).
std::string DownloadFileName(std::string_view url, std::string_view contentDisposition);

}  // namespace qx
