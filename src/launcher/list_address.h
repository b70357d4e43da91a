#pragma once
// A server-list address as the launchers' TCP settings take it: host, port and file.
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// http(s)://host:port/[folders/]file, as RegexMatcher reads it (case-insensitive,
// multiline, global, quote-token).
inline constexpr std::string_view kListAddressPattern = "https?://([\\w\\.\\-]+):(\\d+)/(?:.*/)?([^/\\s]+)$";

struct ListAddressParts {
  std::string host, port, file;
};

// The parts of the address's first match; nullopt when it does not split (no match, or
// fewer than three groups). A port must be digits: "http://IP:端口/列表.txt" does not split.
std::optional<ListAddressParts> SplitListAddress(std::string_view address);

}  // namespace qx
