/*
 * Reads what a ranged download needs from response headers: Content-Range parsed into its numbers,
 * the total it announces, and a file name from Content-Disposition or the URL. Every number goes
 * through NumberOf, which takes only a whole non-negative decimal. The offered name is
 * percent-decoded, read as GBK when it is not UTF-8, and dropped unless IsPlainFileName accepts
 * it.
 */
#include "common/http/download_name.h"

#include <charconv>

#include "common/filesys/path_names.h"
#include "common/http/http_headers.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

// -1 unless digits fill the whole text: "12x", "", "-5" and values past int64 all give -1.
std::int64_t NumberOf(std::string_view text) {
  std::int64_t value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return -1;
  return value;
}

int HexDigit(char c) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const std::size_t at = kDigits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The filename= parameter of a Content-Disposition: a quoted value up to its closing
// quote, else the text up to the next ";".
std::string_view DispositionName(std::string_view disposition) {
  constexpr std::string_view kLabel = "filename=";
  // The first "filename=" anywhere in the header wins, in any letter case.
  for (std::size_t at = 0; at + kLabel.size() <= disposition.size(); ++at) {
    if (!StartsWithNoCaseAscii(disposition.substr(at), kLabel)) continue;
    std::string_view value = TrimHeaderSpace(disposition.substr(at + kLabel.size()));
    if (value.starts_with('"')) {
      value.remove_prefix(1);
      // Without a closing quote, find gives npos and the value runs to the end of the header.
      return value.substr(0, value.find('"'));
    }
    return TrimHeaderSpace(value.substr(0, value.find(';')));
  }
  return {};
}

// The last element of the URL's path, without query and fragment.
std::string_view UrlFileName(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme != std::string_view::npos) {
    url.remove_prefix(scheme + 3);
    const std::size_t path = url.find_first_of("/?#");
    url.remove_prefix(path == std::string_view::npos ? url.size() : path);
  }
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t slash = url.rfind('/');
  return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

}  // namespace

std::optional<ContentRange> ParseContentRange(std::string_view value) {
  value = TrimHeaderSpace(value);
  if (!StartsWithNoCaseAscii(value, "bytes ")) return std::nullopt;
  value = TrimHeaderSpace(value.substr(6));
  // For "bytes 0-1023/4096": dash 1, slash 6, first 0, last 1023, total 4096. The check below also
  // wants total past last, so "0-1023/1023" is refused.
  const std::size_t dash = value.find('-'), slash = value.find('/');
  if (dash == std::string_view::npos || slash == std::string_view::npos || dash > slash) return std::nullopt;
  ContentRange range;
  range.first = NumberOf(value.substr(0, dash));
  range.last = NumberOf(value.substr(dash + 1, slash - dash - 1));
  const std::string_view total = value.substr(slash + 1);
  range.total = total == "*" ? -1 : NumberOf(total);
  if (range.first < 0 || range.last < range.first || (total != "*" && range.total <= range.last)) return std::nullopt;
  return range;
}

std::int64_t AnnouncedTotalSize(std::string_view contentRange) {
  const std::size_t slash = contentRange.rfind('/');
  return slash == std::string_view::npos ? -1 : NumberOf(TrimHeaderSpace(contentRange.substr(slash + 1)));
}

std::string DecodePercentEscapes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // i + 2 < size makes sure both digits exist; a "%" near the end is copied as it stands.
    const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
    if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string DownloadFileName(std::string_view url, std::string_view contentDisposition) {
  std::string name(UrlFileName(url));
  const std::string_view offered = DispositionName(contentDisposition);
  if (!offered.empty()) {
    name = DecodePercentEscapes(offered);
    // Only the offered name is decoded and GBK-checked; the URL's last element is kept as it is.
    if (!IsValidUtf8(name)) name = GbkToUtf8(name);
  }
  return IsPlainFileName(name) ? name : std::string();
}

}  // namespace qx
