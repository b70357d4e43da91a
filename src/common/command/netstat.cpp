/*
 * Turns the kernel's socket tables into Windows-style "netstat -ano" rows and recognises that
 * command line. ParseSocketTable splits each line into blank-separated words, checks the row's
 * shape and decodes the hex endpoints, the hex state and the decimal inode into SocketEntry
 * values; processId is left at 0 here. FormatNetstat sorts the collected entries by OrderKey and
 * prints one padded row for each, ending in CR LF.
 */
#include "common/command/netstat.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "common/command/command_words.h"
#include "common/platform/address_text.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

// Hex digits of either case, at most 16, so the value fits 64 bits without overflow; empty text or
// any other character answers false.
bool ParseHex(std::string_view text, std::uint64_t& value) {
  if (text.empty() || text.size() > 16) return false;
  value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else return false;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return true;
}

bool ParseDecimal(std::string_view text, std::uint64_t& value) {
  // At most 19 digits: nineteen nines is below 2^64, so the sum never overflows.
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

// "0100007F:1F90" (IPv4) or 32 hex digits and a port (IPv6). The kernel prints each
// 32-bit word of the address as a native integer, so storing the words back in native
// order restores the address bytes.
bool ParseEndpoint(std::string_view text, bool v6, std::string& address, std::uint16_t& port) {
  // The colon must come right after the address digits, at 8 for IPv4 or 32 for IPv6; text with no
  // colon (npos) fails too.
  const std::size_t colon = text.find(':');
  const std::size_t words = v6 ? 4 : 1;
  std::uint64_t portValue = 0;
  // E.g. "0100007F:1F90" has its colon at 8, and its port 0x1F90 is 8080.
  if (colon != words * 8 || !ParseHex(text.substr(colon + 1), portValue) || portValue > 0xFFFF) return false;
  // Words past the family's count stay zero.
  std::array<std::uint32_t, 4> raw{};
  for (std::size_t w = 0; w < words; ++w) {
    std::uint64_t word = 0;
    if (!ParseHex(text.substr(w * 8, 8), word)) return false;
    raw[w] = static_cast<std::uint32_t>(word);
  }
  AddressBytes bytes;
  // On a little-endian host 0x0100007F is stored as 7F 00 00 01, which reads as 127.0.0.1.
  std::memcpy(bytes.data(), raw.data(), bytes.size());
  address = AddressText(bytes, v6);
  if (address.empty()) return false;
  port = static_cast<std::uint16_t>(portValue);
  return true;
}

const char* TcpStateName(int state) {
  static constexpr std::array<const char*, 13> kNames = {
      "",           "ESTABLISHED", "SYN_SENT",   "SYN_RECEIVED", "FIN_WAIT_1", "FIN_WAIT_2", "TIME_WAIT",
      "CLOSED",     "CLOSE_WAIT",  "LAST_ACK",   "LISTENING",    "CLOSING",    "SYN_RECEIVED"};
  // State 0 and out-of-range states give empty text, so an unknown state prints a blank State
  // column.
  return state >= 0 && state < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(state)] : "";
}

std::string Endpoint(const std::string& address, std::uint16_t port, bool v6) {
  return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

// Sort key: protocol, family, then the address bytes and the ports.
auto OrderKey(const SocketEntry& e) {
  AddressBytes bytes{};
  ParseAddressText(e.localAddress, e.v6, bytes);
  return std::make_tuple(e.protocol, e.v6, bytes, e.localPort, e.remoteAddress, e.remotePort);
}

}  // namespace

std::vector<SocketEntry> ParseSocketTable(std::string_view table, SocketProtocol protocol, bool v6) {
  std::vector<SocketEntry> entries;
  std::size_t start = 0;
  while (start < table.size()) {
    std::size_t end = table.find('\n', start);
    // The last line may lack a newline.
    if (end == std::string_view::npos) end = table.size();
    const std::vector<std::string_view> f = BlankSeparatedWords(table.substr(start, end - start));
    start = end + 1;
    // sl local remote st tx:rx tr:when retrnsmt uid timeout inode ...
    if (f.size() < 10 || f[0].empty() || f[0].back() != ':') continue;
    // Rows reaching here passed the shape check: the header line starts with "sl" and has no
    // colon, so it is skipped, and f[9], the inode, exists.
    SocketEntry e;
    e.protocol = protocol;
    e.v6 = v6;
    std::uint64_t state = 0, inode = 0;
    if (!ParseEndpoint(f[1], v6, e.localAddress, e.localPort) ||
        !ParseEndpoint(f[2], v6, e.remoteAddress, e.remotePort) || !ParseHex(f[3], state) ||
        !ParseDecimal(f[9], inode))
      continue;
    e.state = static_cast<int>(state);
    e.inode = inode;
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string FormatNetstat(std::vector<SocketEntry> entries) {
  // kTcp before kUdp and false before true put TCP before UDP and IPv4 before IPv6; stable_sort
  // keeps the input order of equal keys.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const SocketEntry& a, const SocketEntry& b) { return OrderKey(a) < OrderKey(b); });
  std::string out = "\r\nActive Connections\r\n\r\n  Proto  Local Address          Foreign Address        State           PID\r\n";
  for (const SocketEntry& e : entries) {
    const bool tcp = e.protocol == SocketProtocol::kTcp;
    const std::string local = Endpoint(e.localAddress, e.localPort, e.v6);
    // UDP has no peer, so its foreign column is "*:*" and its state is blank.
    const std::string remote = tcp ? Endpoint(e.remoteAddress, e.remotePort, e.v6) : "*:*";
    char line[256];
    // A value wider than its column pushes the later columns right instead of being cut; only the
    // 256-byte line bounds a row.
    std::snprintf(line, sizeof line, "  %-5s  %-22s %-22s %-15s %u\r\n", tcp ? "TCP" : "UDP", local.c_str(),
                  remote.c_str(), tcp ? TcpStateName(e.state) : "", e.processId);
    out += line;
  }
  return out;
}

bool IsNetstatCommand(std::string_view commandLine) {
  std::string words;
  // Words are rejoined with single spaces, so "  NETSTAT   -ano " becomes "NETSTAT -ano" before it
  // is folded.
  for (std::string_view field : BlankSeparatedWords(commandLine)) {
    if (!words.empty()) words += ' ';
    words += field;
  }
  return FoldUtf8Case(words) == "netstat -ano";
}

}  // namespace qx
