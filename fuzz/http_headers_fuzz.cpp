// Feeds arbitrary header and cookie texts to the parsers of the HTTP client: names
// normalised, cookies extracted and merged, charsets found, Content-Range and offered file
// names read. Checks the invariants each promises.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/filesys/path_names.h"
#include "common/http/body_charset.h"
#include "common/http/download_name.h"
#include "common/http/http_headers.h"
#include "common/http/http_status.h"
#include "common/text/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Input: first text \0 second text (both halves used wherever two texts are wanted).
  const std::size_t nul = input.find('\0');
  const std::string_view first = input.substr(0, nul);
  const std::string_view second = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);

  const std::string normalized = qx::NormalizeHeaderNames(first);
  if (normalized.size() != first.size() || qx::NormalizeHeaderNames(normalized) != normalized) std::abort();

  const std::string merged = qx::MergeCookies(first, qx::ExtractCookies(second));
  for (std::size_t start = 0; start <= merged.size();) {
    std::size_t end = merged.find("; ", start);
    if (end == std::string::npos) end = merged.size();
    if (std::string_view(merged).substr(start, end - start).ends_with("=deleted")) std::abort();
    start = end + 2;
  }
  (void)qx::CookiePairsOf(first);
  (void)qx::HeaderValue(first, second.substr(0, 16));
  (void)qx::StatusTextOf(first);

  if (!qx::IsValidUtf8(qx::DecodeHtmlBody(input))) std::abort();
  if (const auto range = qx::ParseContentRange(first)) {
    if (range->first < 0 || range->last < range->first || (range->total != -1 && range->total <= range->last))
      std::abort();
  }
  (void)qx::AnnouncedTotalSize(first);
  const std::string name = qx::DownloadFileName(first, second);
  if (!name.empty() && !qx::IsPlainFileName(name)) std::abort();
  return 0;
}
